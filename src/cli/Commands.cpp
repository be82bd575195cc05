#include "cli/Cli.h"

namespace velmarine::cli {

// Each command lives in the file of its layer; this table is the one place that lists them.
// int runInfo(Args&, Io&); ... declared beside the table entries they fill.

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
    };
    return table;
}

}  // namespace velmarine::cli
