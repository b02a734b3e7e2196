-- The starter catalogue shipped beside the program: well-known Amiga titles with the facts of their
-- release. Read after schema.sql; the TEMP tables only help to write the rows and are not kept.

BEGIN;

INSERT INTO local_info VALUES ('built_at_utc', '2025-01-01T00:00:00Z');

INSERT INTO settings VALUES
    ('picture_main_url', 'https://files.pelloquin.example/game-images/'),
    ('picture_secondary_url', 'https://mirror.pelloquin.example/game-images/'),
    ('picture_paths', '{base}{letter}/{name}/{file}|{base}{letter}/{file}|{base}{file}|{base}{list}{letter}/{name}/{file}|{base}{list}{letter}/{file}|{base}{list}{file}'),
    ('pictures_max_default', '4'),
    ('filter_steps', '2,3,4,5,6,8'),
    ('configs_base_url', 'https://files.pelloquin.example/configs/'),
    ('save_states_base_url', 'https://files.pelloquin.example/save-states/'),
    ('stream_info', 'The streamer client joins your game as a spectator and broadcasts it on the Pelloquin Twitch channel.'),
    ('twitch_client_id', ''),
    ('twitch_scopes', ''),
    ('twitch_required', '1');

INSERT INTO attribute_groups VALUES
    (1, 'Release', 1, 1),
    (2, 'Game type', 2, 1),
    (3, 'Players', 3, 1),
    (4, 'Technical', 4, 0),
    (5, 'Mature features', 5, 0);

INSERT INTO attributes (attribute_id, attr_key, label, description, group_id, level, value_type, widget,
                        show_in_filters, show_as_column, multi_value, sort_order) VALUES
    (1, 'year', 'Year', 'The year the game came out.', 1, 'title', 'int', 'checkbox', 1, 1, 0, 1),
    (2, 'publisher', 'Publisher', 'The company that published the game.', 1, 'title', 'option', 'checkbox', 1, 0, 0, 2),
    (3, 'developer', 'Developer', 'The studio or person that made the game.', 1, 'title', 'option', 'checkbox', 1, 0, 0, 3),
    (4, 'genre', 'Genre', 'The kinds of game it is.', 2, 'title', 'option', 'checkbox', 1, 1, 1, 4),
    (5, 'sub_genre', 'Sub-genre', 'A closer kind of game.', 2, 'title', 'option', 'checkbox', 1, 0, 0, 5),
    (6, 'controls', 'Controls', 'What the game is played with.', 2, 'title', 'option', 'checkbox', 1, 0, 1, 6),
    (7, 'players_max', 'Players', 'How many can play at the same time.', 3, 'title', 'int', 'checkbox', 1, 1, 0, 7),
    (8, 'hotseat', 'Hot-seat players', 'How many can play taking turns.', 3, 'title', 'int', 'checkbox', 1, 0, 0, 8),
    (9, 'format', 'Format', 'How the game is installed.', 4, 'config', 'option', 'checkbox', 1, 0, 0, 9),
    (10, 'chipset', 'Chipset', 'The Amiga chipset the version needs.', 4, 'config', 'option', 'checkbox', 1, 0, 0, 10),
    (11, 'amiga_model', 'Amiga model', 'The Amiga the version is set up for.', 4, 'config', 'option', 'checkbox', 1, 0, 0, 11),
    (12, 'video', 'Video', 'The television standard of the version.', 4, 'config', 'option', 'checkbox', 1, 0, 0, 12),
    (13, 'adult', 'Adult content', 'The game has content for adults.', 5, 'title', 'bool', 'checkbox', 1, 0, 0, 13),
    (14, 'blood', 'Blood', 'The game shows blood.', 5, 'title', 'bool', 'checkbox', 1, 0, 0, 14),
    (15, 'credits', 'Credits', 'People known for their work on the game.', 1, 'title', 'text', 'none', 0, 0, 0, 15),
    (16, 'similar', 'Similar games', 'Games that play alike.', NULL, 'title', 'option', 'none', 0, 0, 1, 16);

INSERT INTO attribute_options (option_id, attribute_id, value_key, label, sort_order) VALUES
    (201, 2, 'psygnosis', 'Psygnosis', 0),
    (202, 2, 'rainbow_arts', 'Rainbow Arts', 0),
    (203, 2, 'image_works', 'Image Works', 0),
    (204, 2, 'renegade', 'Renegade', 0),
    (205, 2, 'virgin_games', 'Virgin Games', 0),
    (206, 2, 'lucasfilm_games', 'Lucasfilm Games', 0),
    (207, 2, 'lucasarts', 'LucasArts', 0),
    (208, 2, 'delphine_software', 'Delphine Software', 0),
    (209, 2, 'us_gold', 'U.S. Gold', 0),
    (210, 2, '21st_century', '21st Century Entertainment', 0),
    (211, 2, 'team17', 'Team17', 0),
    (212, 2, 'microstyle', 'MicroStyle', 0),
    (213, 2, 'electronic_arts', 'Electronic Arts', 0),
    (214, 2, 'blue_byte', 'Blue Byte', 0),
    (215, 2, 'gremlin', 'Gremlin Graphics', 0),
    (216, 2, 'anco', 'Anco Software', 0),
    (217, 2, 'cinemaware', 'Cinemaware', 0),
    (218, 2, 'firebird', 'Firebird', 0),
    (219, 2, 'virgin_interactive', 'Virgin Interactive', 0),
    (220, 2, 'adventure_soft', 'Adventure Soft', 0),
    (221, 2, 'gametek', 'GameTek', 0),
    (222, 2, 'ocean', 'Ocean', 0),
    (223, 2, 'core_design', 'Core Design', 0),
    (224, 2, 'ftl_games', 'FTL Games', 0),
    (225, 2, 'ssi', 'SSI', 0),
    (226, 2, 'microprose', 'MicroProse', 0),
    (227, 2, 'maxis', 'Maxis', 0),
    (228, 2, 'mindscape', 'Mindscape', 0),
    (229, 2, 'sierra', 'Sierra On-Line', 0),
    (301, 3, 'dma_design', 'DMA Design', 0),
    (302, 3, 'reflections', 'Reflections', 0),
    (303, 3, 'factor_5', 'Factor 5', 0),
    (304, 3, 'bitmap_brothers', 'The Bitmap Brothers', 0),
    (305, 3, 'sensible_software', 'Sensible Software', 0),
    (306, 3, 'lucasfilm_games', 'Lucasfilm Games', 0),
    (307, 3, 'lucasarts', 'LucasArts', 0),
    (308, 3, 'delphine_software', 'Delphine Software', 0),
    (309, 3, 'digital_illusions', 'Digital Illusions', 0),
    (310, 3, 'team17', 'Team17', 0),
    (311, 3, 'geoff_crammond', 'Geoff Crammond', 0),
    (312, 3, 'bullfrog', 'Bullfrog Productions', 0),
    (313, 3, 'westwood', 'Westwood Studios', 0),
    (314, 3, 'blue_byte', 'Blue Byte', 0),
    (315, 3, 'gremlin', 'Gremlin Graphics', 0),
    (316, 3, 'magnetic_fields', 'Magnetic Fields', 0),
    (317, 3, 'archer_maclean', 'Archer Maclean', 0),
    (318, 3, 'anco', 'Anco Software', 0),
    (319, 3, 'cinemaware', 'Cinemaware', 0),
    (320, 3, 'core_design', 'Core Design', 0),
    (321, 3, 'revolution', 'Revolution Software', 0),
    (322, 3, 'adventure_soft', 'Adventure Soft', 0),
    (323, 3, 'david_braben', 'David Braben', 0),
    (324, 3, 'ocean', 'Ocean', 0),
    (325, 3, 'graftgold', 'Graftgold', 0),
    (326, 3, 'software_creations', 'Software Creations', 0),
    (327, 3, 'time_warp', 'Time Warp Software', 0),
    (328, 3, 'wunderkind', 'Wunderkind', 0),
    (329, 3, 'ftl_games', 'FTL Games', 0),
    (330, 3, 'microprose', 'MicroProse', 0),
    (331, 3, 'maxis', 'Maxis', 0),
    (332, 3, 'art_and_magic', 'Art & Magic', 0),
    (333, 3, 'rob_anderson', 'Rob Anderson', 0),
    (334, 3, 'sierra', 'Sierra On-Line', 0),
    (335, 3, 'probe', 'Probe Software', 0),
    (401, 4, 'action', 'Action', 0),
    (402, 4, 'platform', 'Platform', 0),
    (403, 4, 'puzzle', 'Puzzle', 0),
    (404, 4, 'shoot_em_up', 'Shoot ''em up', 0),
    (405, 4, 'sports', 'Sports', 0),
    (406, 4, 'strategy', 'Strategy', 0),
    (407, 4, 'adventure', 'Adventure', 0),
    (408, 4, 'racing', 'Racing', 0),
    (409, 4, 'role_playing', 'Role-playing', 0),
    (410, 4, 'simulation', 'Simulation', 0),
    (411, 4, 'fighting', 'Fighting', 0),
    (412, 4, 'pinball', 'Pinball', 0),
    (501, 5, 'point_and_click', 'Point-and-click', 0),
    (502, 5, 'god_game', 'God game', 0),
    (503, 5, 'real_time_strategy', 'Real-time strategy', 0),
    (504, 5, 'football', 'Football', 0),
    (505, 5, 'artillery', 'Artillery', 0),
    (506, 5, 'dungeon_crawler', 'Dungeon crawler', 0),
    (507, 5, 'run_and_gun', 'Run and gun', 0),
    (601, 6, 'joystick', 'Joystick', 1),
    (602, 6, 'mouse', 'Mouse', 2),
    (603, 6, 'keyboard', 'Keyboard', 3),
    (701, 9, 'adf', 'ADF', 1),
    (702, 9, 'whdload', 'WHDLoad', 2),
    (703, 9, 'cd32', 'CD32', 3),
    (801, 10, 'ocs_ecs', 'OCS/ECS', 1),
    (802, 10, 'aga', 'AGA', 2),
    (901, 11, 'a500', 'A500', 1),
    (902, 11, 'a1200', 'A1200', 2),
    (903, 11, 'cd32', 'CD32', 3),
    (951, 12, 'pal', 'PAL', 1),
    (952, 12, 'ntsc', 'NTSC', 2),
    (1101, 16, 'point_and_click', 'Point-and-click adventures', 0),
    (1102, 16, 'top_down_shooters', 'Top-down shooters', 0),
    (1103, 16, 'pinball_tables', 'Pinball tables', 0),
    (1104, 16, 'football', 'Football', 0),
    (1105, 16, 'split_screen_racing', 'Split-screen racing', 0),
    (1106, 16, 'god_games', 'God games', 0);

INSERT INTO filter_presets VALUES
    (1, 'Everything', 1, 1),
    (2, 'Two players or more', 0, 2),
    (3, 'Hot-seat games', 0, 3),
    (4, 'AGA and CD32 versions', 0, 4),
    (5, 'No CD32 versions', 0, 5),
    (6, 'Released in 1991', 0, 6),
    (7, 'Up to 1990', 0, 7),
    (8, 'Adult content', 0, 8),
    (9, 'Played with the mouse, no blood', 0, 9);

INSERT INTO filter_preset_rules VALUES
    (1, 2, 7, 'min', NULL, 2),
    (2, 3, 8, 'min', NULL, 2),
    (3, 4, 10, 'is', 802, NULL),
    (4, 5, 9, 'is_not', 703, NULL),
    (5, 6, 1, 'is', NULL, 1991),
    (6, 7, 1, 'max', NULL, 1990),
    (7, 8, 13, 'has', NULL, NULL),
    (8, 9, 6, 'is', 602, NULL),
    (9, 9, 14, 'max', NULL, 0);

-- One row a title: its facts and the versions it comes in.
CREATE TEMP TABLE starter (
    title_id INTEGER PRIMARY KEY, name TEXT, sort_name TEXT, image TEXT, year INTEGER, publisher INTEGER,
    developer INTEGER, players INTEGER, hotseat INTEGER, versions TEXT
);
INSERT INTO starter VALUES
    (1, 'Lemmings', '', 'Lemmings', 1991, 201, 301, 2, NULL, 'ADF,WHD'),
    (2, 'Shadow of the Beast', '', 'ShadowOfTheBeast', 1989, 201, 302, 1, NULL, 'ADF,WHD'),
    (3, 'Turrican II: The Final Fight', '', 'Turrican2', 1991, 202, 303, 1, NULL, 'ADF,WHD'),
    (4, 'Speedball 2: Brutal Deluxe', '', 'Speedball2', 1990, 203, 304, 2, NULL, 'ADF,WHD'),
    (5, 'Sensible Soccer', '', 'SensibleSoccer', 1992, 204, 305, 2, NULL, 'ADF,WHD'),
    (6, 'Cannon Fodder', '', 'CannonFodder', 1993, 205, 305, 1, NULL, 'ADF,WHD,CD32'),
    (7, 'The Secret of Monkey Island', 'Secret of Monkey Island', 'MonkeyIsland', 1990, 206, 306, 1, NULL, 'ADF,WHD'),
    (8, 'Monkey Island 2: LeChuck''s Revenge', '', 'MonkeyIsland2', 1991, 207, 307, 1, NULL, 'ADF,WHD'),
    (9, 'Indiana Jones and the Fate of Atlantis', '', 'IndyAtlantis', 1992, 207, 307, 1, NULL, 'ADF,WHD'),
    (10, 'Another World', '', 'AnotherWorld', 1991, 208, 308, 1, NULL, 'ADF,WHD'),
    (11, 'Flashback', '', 'Flashback', 1992, 209, 308, 1, NULL, 'ADF,WHD'),
    (12, 'Pinball Dreams', '', 'PinballDreams', 1992, 210, 309, 1, 8, 'ADF,WHD'),
    (13, 'Pinball Fantasies', '', 'PinballFantasies', 1992, 210, 309, 1, 8, 'ADF,AGA,CD32'),
    (14, 'Worms', '', 'Worms', 1995, 211, 310, 1, 16, 'ADF,WHD,CD32'),
    (15, 'Alien Breed', '', 'AlienBreed', 1991, 211, 310, 2, NULL, 'ADF,WHD'),
    (16, 'Project-X', '', 'ProjectX', 1992, 211, 310, 1, NULL, 'ADF,WHD'),
    (17, 'Superfrog', '', 'Superfrog', 1993, 211, 310, 1, NULL, 'ADF,WHD,CD32'),
    (18, 'Body Blows', '', 'BodyBlows', 1993, 211, 310, 2, NULL, 'ADF,WHD'),
    (19, 'Stunt Car Racer', '', 'StuntCarRacer', 1989, 212, 311, 1, NULL, 'ADF,WHD'),
    (20, 'Populous', '', 'Populous', 1989, 213, 312, 1, NULL, 'ADF,WHD'),
    (21, 'Powermonger', '', 'Powermonger', 1990, 213, 312, 1, NULL, 'ADF,WHD'),
    (22, 'Syndicate', '', 'Syndicate', 1993, 213, 312, 1, NULL, 'ADF,WHD,CD32'),
    (23, 'Dune II: The Battle for Arrakis', '', 'Dune2', 1992, 205, 313, 1, NULL, 'ADF,WHD'),
    (24, 'The Settlers', 'Settlers', 'Settlers', 1993, 214, 314, 2, NULL, 'ADF,WHD'),
    (25, 'Battle Isle', '', 'BattleIsle', 1991, 214, 314, 2, NULL, 'ADF,WHD'),
    (26, 'Xenon 2: Megablast', '', 'Xenon2', 1989, 203, 304, 1, NULL, 'ADF,WHD'),
    (27, 'The Chaos Engine', 'Chaos Engine', 'ChaosEngine', 1993, 204, 304, 2, NULL, 'ADF,AGA,CD32'),
    (28, 'Gods', '', 'Gods', 1991, 204, 304, 1, NULL, 'ADF,WHD'),
    (29, 'Zool', '', 'Zool', 1992, 215, 315, 1, NULL, 'ADF,AGA,CD32'),
    (30, 'Lotus Turbo Challenge 2', '', 'Lotus2', 1991, 215, 316, 2, NULL, 'ADF,WHD'),
    (31, 'Jimmy White''s ''Whirlwind'' Snooker', '', 'WhirlwindSnooker', 1991, 205, 317, 1, 2, 'ADF,WHD'),
    (32, 'Kick Off 2', '', 'KickOff2', 1990, 216, 318, 2, NULL, 'ADF,WHD'),
    (33, 'Defender of the Crown', '', 'DefenderOfTheCrown', 1986, 217, 319, 1, NULL, 'ADF,WHD'),
    (34, 'It Came from the Desert', '', 'ItCameFromTheDesert', 1989, 217, 319, 1, NULL, 'ADF,WHD'),
    (35, 'Rick Dangerous', '', 'RickDangerous', 1989, 218, 320, 1, NULL, 'ADF,WHD'),
    (36, 'Beneath a Steel Sky', '', 'BeneathASteelSky', 1994, 219, 321, 1, NULL, 'ADF,WHD,CD32'),
    (37, 'Simon the Sorcerer', '', 'SimonTheSorcerer', 1993, 220, 322, 1, NULL, 'ADF,AGA,CD32'),
    (38, 'Frontier: Elite II', '', 'FrontierElite2', 1993, 221, 323, 1, NULL, 'ADF,WHD,CD32'),
    (39, 'Super Cars II', '', 'SuperCars2', 1991, 215, 316, 2, NULL, 'ADF,WHD'),
    (40, 'Pang', '', 'Pang', 1990, 222, 324, 2, NULL, 'ADF,WHD'),
    (41, 'Rainbow Islands', '', 'RainbowIslands', 1990, 222, 325, 1, 2, 'ADF,WHD'),
    (42, 'Bubble Bobble', '', 'BubbleBobble', 1989, 218, 326, 2, NULL, 'ADF,WHD'),
    (43, 'The Great Giana Sisters', 'Great Giana Sisters', 'GianaSisters', 1987, 202, 327, 1, 2, 'ADF,WHD'),
    (44, 'Ruff ''n'' Tumble', '', 'RuffNTumble', 1994, 204, 328, 1, NULL, 'ADF,WHD'),
    (45, 'Banshee', '', 'Banshee', 1994, 223, 320, 2, NULL, 'AGA,CD32'),
    (46, 'Dungeon Master', '', 'DungeonMaster', 1987, 224, 329, 1, NULL, 'ADF,WHD'),
    (47, 'Eye of the Beholder', '', 'EyeOfTheBeholder', 1991, 225, 313, 1, NULL, 'ADF,WHD'),
    (48, 'Sid Meier''s Civilization', 'Civilization', 'Civilization', 1991, 226, 330, 1, NULL, 'ADF,WHD'),
    (49, 'SimCity', '', 'SimCity', 1989, 227, 331, 1, NULL, 'ADF,WHD'),
    (50, 'Hired Guns', '', 'HiredGuns', 1993, 201, 301, 4, NULL, 'ADF,WHD'),
    (51, 'Walker', '', 'Walker', 1993, 201, 301, 1, NULL, 'ADF,WHD'),
    (52, 'Agony', '', 'Agony', 1992, 201, 332, 1, NULL, 'ADF,WHD'),
    (53, 'Moonstone: A Hard Days Knight', '', 'Moonstone', 1991, 228, 333, 1, 4, 'ADF,WHD'),
    (54, 'Leisure Suit Larry in the Land of the Lounge Lizards', 'Leisure Suit Larry', 'LeisureSuitLarry', 1987, 229, 334, 1, NULL, 'ADF'),
    (55, 'Mortal Kombat', '', 'MortalKombat', 1993, 219, 335, 2, NULL, 'ADF,WHD');

-- What each kind of version is.
CREATE TEMP TABLE version_kind (code TEXT PRIMARY KEY, position INTEGER, format INTEGER, chipset INTEGER, model INTEGER);
INSERT INTO version_kind VALUES
    ('ADF', 1, 701, 801, 901),
    ('WHD', 2, 702, 801, 902),
    ('AGA', 3, 701, 802, 902),
    ('CD32', 4, 703, 802, 903);

CREATE TEMP TABLE starter_options (title_id INTEGER, attribute_id INTEGER, option_id INTEGER);
INSERT INTO starter_options VALUES
    -- genres
    (1, 4, 403), (2, 4, 401), (2, 4, 402), (3, 4, 401), (3, 4, 402), (4, 4, 405), (5, 4, 405),
    (6, 4, 401), (6, 4, 406), (7, 4, 407), (8, 4, 407), (9, 4, 407), (10, 4, 401), (10, 4, 407),
    (11, 4, 401), (11, 4, 402), (12, 4, 412), (13, 4, 412), (14, 4, 406), (15, 4, 401), (15, 4, 404),
    (16, 4, 404), (17, 4, 402), (18, 4, 411), (19, 4, 408), (20, 4, 406), (21, 4, 406), (22, 4, 401),
    (22, 4, 406), (23, 4, 406), (24, 4, 406), (25, 4, 406), (26, 4, 404), (27, 4, 401), (27, 4, 404),
    (28, 4, 401), (28, 4, 402), (29, 4, 402), (30, 4, 408), (31, 4, 405), (32, 4, 405), (33, 4, 401),
    (33, 4, 406), (34, 4, 401), (34, 4, 407), (35, 4, 402), (36, 4, 407), (37, 4, 407), (38, 4, 410),
    (39, 4, 408), (40, 4, 401), (41, 4, 402), (42, 4, 402), (43, 4, 402), (44, 4, 401), (44, 4, 402),
    (45, 4, 404), (46, 4, 409), (47, 4, 409), (48, 4, 406), (49, 4, 410), (50, 4, 401), (50, 4, 409),
    (51, 4, 404), (52, 4, 404), (53, 4, 401), (53, 4, 409), (54, 4, 407), (55, 4, 411),
    -- sub-genres
    (7, 5, 501), (8, 5, 501), (9, 5, 501), (36, 5, 501), (37, 5, 501), (20, 5, 502), (21, 5, 502),
    (23, 5, 503), (5, 5, 504), (32, 5, 504), (14, 5, 505), (46, 5, 506), (47, 5, 506), (50, 5, 506),
    (15, 5, 507), (27, 5, 507),
    -- controls: mouse games, then keyboard games; every other title is played with a joystick
    (1, 6, 602), (6, 6, 602), (7, 6, 602), (8, 6, 602), (9, 6, 602), (14, 6, 602), (20, 6, 602),
    (21, 6, 602), (22, 6, 602), (23, 6, 602), (24, 6, 602), (31, 6, 602), (33, 6, 602), (36, 6, 602),
    (37, 6, 602), (46, 6, 602), (47, 6, 602), (48, 6, 602), (49, 6, 602), (12, 6, 603), (13, 6, 603),
    (38, 6, 603), (54, 6, 603),
    -- similar games
    (7, 16, 1101), (8, 16, 1101), (9, 16, 1101), (36, 16, 1101), (37, 16, 1101), (15, 16, 1102),
    (27, 16, 1102), (12, 16, 1103), (13, 16, 1103), (5, 16, 1104), (32, 16, 1104), (30, 16, 1105),
    (39, 16, 1105), (20, 16, 1106), (21, 16, 1106);

INSERT INTO titles (title_id, name, sort_name, is_active) SELECT title_id, name, sort_name, 1 FROM starter;

INSERT INTO title_values (title_id, attribute_id, value_int) SELECT title_id, 1, year FROM starter;
INSERT INTO title_values (title_id, attribute_id, option_id) SELECT title_id, 2, publisher FROM starter;
INSERT INTO title_values (title_id, attribute_id, option_id) SELECT title_id, 3, developer FROM starter;
INSERT INTO title_values (title_id, attribute_id, option_id) SELECT title_id, attribute_id, option_id FROM starter_options;
INSERT INTO title_values (title_id, attribute_id, option_id)
    SELECT title_id, 6, 601 FROM starter
    WHERE title_id NOT IN (SELECT title_id FROM starter_options WHERE attribute_id = 6);
INSERT INTO title_values (title_id, attribute_id, value_int) SELECT title_id, 7, players FROM starter;
INSERT INTO title_values (title_id, attribute_id, value_int) SELECT title_id, 8, hotseat FROM starter WHERE hotseat IS NOT NULL;
INSERT INTO title_values (title_id, attribute_id, value_int) SELECT title_id, 13, title_id = 54 FROM starter;
INSERT INTO title_values (title_id, attribute_id, value_int) SELECT title_id, 14, title_id IN (53, 55) FROM starter;
INSERT INTO title_values (title_id, attribute_id, value_text) VALUES
    (2, 15, 'David Whittaker'),
    (3, 15, 'Chris Hülsbeck'),
    (19, 15, 'Geoff Crammond'),
    (31, 15, 'Archer Maclean'),
    (32, 15, 'Dino Dini'),
    (33, 15, 'Jim Sachs'),
    (38, 15, 'David Braben');

-- A version of a title for each code in its list: configuration id = title id * 10 + the kind's position.
INSERT INTO configs (config_id, title_id, display_name, config_folder, config_file, notes, image_name, image_base,
                     picture_count, modified_at, is_active)
    SELECT s.title_id * 10 + k.position, s.title_id, s.name || ' (' || k.code || ')',
           CASE WHEN s.players > 1 OR s.hotseat IS NOT NULL THEN 'multi-player/' ELSE 'single-player/' END,
           s.image || '_' || k.code || '.fs-uae', '', s.image, '',
           CASE WHEN k.code = 'CD32' THEN 6 WHEN s.title_id % 3 = 0 THEN 8 ELSE NULL END,
           printf('2024-%02d-%02d 12:00:00', 1 + s.title_id % 12, 1 + s.title_id % 28), 1
    FROM starter s JOIN version_kind k ON instr(',' || s.versions || ',', ',' || k.code || ',') > 0;

UPDATE configs SET notes = 'Two players each need a mouse: plug the second one into the joystick port.'
    WHERE title_id IN (1, 24);

INSERT INTO config_values (config_id, attribute_id, option_id)
    SELECT c.config_id, a.attribute_id,
           CASE a.attribute_id WHEN 9 THEN k.format WHEN 10 THEN k.chipset WHEN 11 THEN k.model ELSE 951 END
    FROM configs c
    JOIN version_kind k ON c.config_id % 10 = k.position
    JOIN (SELECT 9 AS attribute_id UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) a;

INSERT INTO servers VALUES
    (1, 'Europe', 'https://eu.games.pelloquin.example/', 1, 0, 1),
    (2, 'North America', 'https://na.games.pelloquin.example/', 1, 0, 2),
    (3, 'Test server', 'https://test.games.pelloquin.example/', 1, 1, 3);

INSERT INTO link_categories VALUES (1, 1), (2, 2);
INSERT INTO links VALUES
    (1, 1, 'Pelloquin forum', 'https://forum.pelloquin.example/', 1, 1),
    (2, 1, 'Report a catalogue mistake', 'https://pelloquin.example/catalogue/mistakes', 1, 2),
    (3, 2, 'FS-UAE documentation', 'https://docs.pelloquin.example/fs-uae/', 1, 1),
    (4, 2, 'Amiga keyboard guide', 'https://docs.pelloquin.example/keyboard/', 0, 2);

COMMIT;
