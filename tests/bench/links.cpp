/*
 * Converts Windows paths to Unix paths and has the host's ln and rm make or remove a directory
 * symlink; an empty converted path counts as failure.
 */
#include "tests/bench/links.h"

#include "tests/bench/host.h"

#include <string>

bool MakeDirectoryLink(const std::string &link, const std::string &target)
{
    const std::string from = UnixPath(target);
    const std::string to = UnixPathOfEntry(link);
    return !from.empty() && !to.empty() && RunOnHost({"/bin/ln", "-s", from, to}) == 0;
}

bool RemoveDirectoryLink(const std::string &link)
{
    const std::string unixLink = UnixPathOfEntry(link);
    // With -f, rm also succeeds when the link is already gone.
    return !unixLink.empty() && RunOnHost({"/bin/rm", "-f", unixLink}) == 0;
}
