#include "cli/Cli.h"

namespace velmarine::cli {

// Each command lives in the file of its layer; this table is the one place that lists them.
// int runInfo(Args&, Io&); ... declared beside the table entries they fill.

int runInfo(Args&, Io&);        // DatabaseCommands.cpp
int runDataset(Args&, Io&);     // DatabaseCommands.cpp
int runScan(Args&, Io&);        // DatabaseCommands.cpp
int runMakeSample(Args&, Io&);  // DatabaseCommands.cpp
int runFind(Args&, Io&);        // FindCommands.cpp
int runWindow(Args&, Io&);      // PlotCommands.cpp
int runPlot(Args&, Io&);        // PlotCommands.cpp
int runSave(Args&, Io&);        // ModelCommands.cpp
int runLoad(Args&, Io&);        // ModelCommands.cpp
int runStats(Args&, Io&);       // ModelCommands.cpp
int runSummary(Args&, Io&);     // OverviewCommands.cpp
int runOverview(Args&, Io&);    // OverviewCommands.cpp
int runExport(Args&, Io&);      // ExportCommands.cpp

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {"info", "DB [--json]", runInfo},
        {"dataset", "DB N [--json]", runDataset},
        {"scan", "DB [--json]", runScan},
        {"find", "DB ID [--json]", runFind},
        {"make-sample", "OUT ROWS [--seed S]", runMakeSample},
        {"window", "DB N [--yscale F]", runWindow},
        {"plot",
         "DB N... -o FILE.png|.svg|.pdf [--size WxH] [--window MINX MAXX MINY MAXY] [--noise-band] "
         "[--overlay [--offset STEP]]",
         runPlot},
        {"save", "DB N... -o FILE", runSave},
        {"load", "FILE [--json]", runLoad},
        {"stats", "DB N [--xrange MIN MAX]", runStats},
        {"export", "DB N... -o FILE.csv", runExport},
        {"summary", "DB -o FILE.csv", runSummary},
        {"overview", "DB -o FILE.png|.svg [--size WxH]", runOverview},
    };
    return table;
}

}  // namespace velmarine::cli
