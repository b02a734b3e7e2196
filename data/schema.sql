-- Tables of the Pelloquin game catalogue. The program only reads them.

CREATE TABLE settings (
    setting_key TEXT NOT NULL,
    setting_value TEXT
);

CREATE TABLE attribute_groups (
    group_id INTEGER PRIMARY KEY,
    label TEXT NOT NULL,
    sort_order INTEGER NOT NULL DEFAULT 0,
    is_expanded INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE attributes (
    attribute_id INTEGER PRIMARY KEY,
    attr_key TEXT NOT NULL,
    label TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    group_id INTEGER REFERENCES attribute_groups (group_id),
    level TEXT NOT NULL DEFAULT 'title',
    value_type TEXT NOT NULL,
    widget TEXT NOT NULL DEFAULT 'checkbox',
    show_in_filters INTEGER NOT NULL DEFAULT 1,
    show_as_column INTEGER NOT NULL DEFAULT 0,
    multi_value INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE attribute_options (
    option_id INTEGER PRIMARY KEY,
    attribute_id INTEGER NOT NULL REFERENCES attributes (attribute_id),
    value_key TEXT NOT NULL,
    label TEXT NOT NULL,
    sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE filter_presets (
    preset_id INTEGER PRIMARY KEY,
    label TEXT NOT NULL,
    is_default INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE filter_preset_rules (
    rule_id INTEGER PRIMARY KEY,
    preset_id INTEGER NOT NULL REFERENCES filter_presets (preset_id),
    attribute_id INTEGER NOT NULL REFERENCES attributes (attribute_id),
    operator TEXT NOT NULL,
    option_id INTEGER REFERENCES attribute_options (option_id),
    value_int INTEGER
);

CREATE TABLE titles (
    title_id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    sort_name TEXT NOT NULL DEFAULT '',
    is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE title_values (
    title_id INTEGER NOT NULL REFERENCES titles (title_id),
    attribute_id INTEGER NOT NULL REFERENCES attributes (attribute_id),
    option_id INTEGER REFERENCES attribute_options (option_id),
    value_int INTEGER,
    value_text TEXT
);

CREATE TABLE configs (
    config_id INTEGER PRIMARY KEY,
    title_id INTEGER NOT NULL REFERENCES titles (title_id),
    display_name TEXT NOT NULL,
    config_folder TEXT NOT NULL,
    config_file TEXT NOT NULL,
    notes TEXT NOT NULL DEFAULT '',
    image_name TEXT NOT NULL DEFAULT '',
    image_base TEXT NOT NULL DEFAULT '',
    picture_count INTEGER,
    modified_at TEXT,
    is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE config_values (
    config_id INTEGER NOT NULL REFERENCES configs (config_id),
    attribute_id INTEGER NOT NULL REFERENCES attributes (attribute_id),
    option_id INTEGER REFERENCES attribute_options (option_id),
    value_int INTEGER,
    value_text TEXT
);

CREATE TABLE local_info (
    info_key TEXT PRIMARY KEY,
    info_value TEXT NOT NULL
);

CREATE TABLE servers (
    server_id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    url TEXT NOT NULL,
    is_active INTEGER NOT NULL DEFAULT 1,
    is_test INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE link_categories (
    category_id INTEGER PRIMARY KEY,
    sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE links (
    link_id INTEGER PRIMARY KEY,
    category_id INTEGER NOT NULL REFERENCES link_categories (category_id),
    label TEXT NOT NULL,
    url TEXT NOT NULL,
    is_active INTEGER NOT NULL DEFAULT 1,
    sort_order INTEGER NOT NULL DEFAULT 0
);
