#pragma once
// Symbolic links, as a user makes them beside the program's files.
#include <filesystem>

namespace e2e {

// A link at `link` to `target`; false when the system made none. Windows makes it with
// CreateSymbolicLinkW (developer mode or an administrator); wine answers that call without
// making a link, so there the host's ln makes it, as a user of wine would.
bool makeSymbolicLink(const std::filesystem::path& link, const std::filesystem::path& target);
// Removes the link itself, which wine's own deletion cannot do without deleting its target.
bool removeSymbolicLink(const std::filesystem::path& link);

} // namespace e2e
