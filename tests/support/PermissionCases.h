#pragma once

// Cases that need file permissions to bind the process: the superuser passes every permission check,
// so such a case would prove nothing. Under the superuser the case runs in a copy of its test program
// in a user namespace of its own (unshare --user), where the superuser's rights over the machine's
// files do not hold and a folder's mode binds its owner as it binds anyone.

namespace PermissionCases {

// Whether a folder made read-only refuses this process a new file.
bool PermissionsBind();

// True when the running case is to go on here. Otherwise it ran in such a copy, whose result is this
// case's: a failure when the copy did not pass it, or when even the copy is not bound.
bool RunsHere();

} // namespace PermissionCases
