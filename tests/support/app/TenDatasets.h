#pragma once

// A main window with a database of ten datasets open, and what its navigation label should show.

#include "support/app/MainWindowHarness.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarine::app::test {

class TenDatasets : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.start();
        db = h.makeDatabase(10);
        ids = h.datasetIds(db);
        ASSERT_EQ(ids.size(), 11u);
        h.openDatabase(db);
        h.prompt.clear();
    }

    std::string shown() const { return h.form->positionLabel()->text().toStdString(); }
    std::string at(int pos) const { return std::to_string(pos) + "\n" + ids[static_cast<std::size_t>(pos)]; }

    Harness h;
    QString db;
    std::vector<std::string> ids;
};

}  // namespace velmarine::app::test
