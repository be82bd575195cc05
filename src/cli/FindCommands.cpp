// Finding datasets by identifier: every position whose dataset has the identifier given.

#include "cli/Cli.h"
#include "cli/Json.h"
#include "database/Database.h"
#include "database/IdentifierSearch.h"

#include <ostream>

namespace velmarine::cli {

// The identifier is checked before the database is opened, so a bad ID is a usage error even when
// the file is missing. The reader is opened only to get the data offset and dataset count, after
// which findIdentifier reads the file itself by path. Finding no match counts as a failure, so a
// script can test the exit code. The JSON form gives the identifier as a string.
int runFind(Args& args, Io& io)
{
    const bool json = args.flag("--json");
    args.expect(2, 2);
    const std::string& path = args.positional()[0];
    const std::string& text = args.positional()[1];
    const auto id = parseIdentifier(text);
    if (!id) {
        throw UsageError("ID must be a dataset identifier (a whole number): " + text);
    }
    DatabaseReader reader(io.prompt);
    if (!reader.open(path)) {
        return openFailed(io, "find", path, reader);
    }
    const IdentifierMatches matches = findIdentifier(path, reader.dataOffset(), reader.datasetCount(), *id);
    if (matches.end == ScanEnd::Failed) {
        io.err << "velmarine-cli find: cannot read " << path << ": " << matches.error << '\n';
        return kFailed;
    }
    if (matches.positions.empty()) {
        io.err << "velmarine-cli find: no dataset of " << path << " has the identifier " << *id << '\n';
        return kFailed;
    }
    if (json) {
        const Json result = {{"id", std::to_string(*id)}, {"positions", matches.positions}};
        io.out << result.dump() << '\n';
        return kSuccess;
    }
    for (const int position : matches.positions) {
        io.out << position << '\n';
    }
    return kSuccess;
}

}  // namespace velmarine::cli
