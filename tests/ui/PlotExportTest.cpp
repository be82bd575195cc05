// Saving plots to files: the file a save-dialog choice names, and files replaced only once written in full.

#include "ui/PlotExport.h"
#include "FileChecks.h"
#include "QtTestSupport.h"
#include "support/TempDir.h"
#include "support/qt/ScriptedDialogs.h"
#include "ui/FileFilter.h"
#include "ui/FileReplacement.h"
#include "ui/PdfSurface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace velmarine::ui::test {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// The file a save-dialog choice names

struct SavePathCase {
    std::string name;
    QString chosen;
    QString filter;
    QString expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SavePathCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotSavePathTest : public ::testing::TestWithParam<SavePathCase> {};

TEST_P(PlotSavePathTest, TypedExtensionWinsElseTheChosenFilterGivesIt)
{
    const SavePathCase& c = GetParam();
    EXPECT_EQ(plotSavePath(c.chosen, c.filter).toStdString(), c.expected.toStdString());
}

const QString kPng = QStringLiteral("PNG image (*.png)");
const QString kSvg = QStringLiteral("SVG drawing (*.svg)");
const QString kPdf = QStringLiteral("PDF document (*.pdf)");

INSTANTIATE_TEST_SUITE_P(Choices, PlotSavePathTest,
                         ::testing::Values(
                             // A bare name takes the chosen filter's format.
                             SavePathCase{"BareWithSvg", "/d/plot", kSvg, "/d/plot.svg"},
                             SavePathCase{"BareWithPdf", "/d/plot", kPdf, "/d/plot.pdf"},
                             SavePathCase{"BareWithPng", "/d/plot", kPng, "/d/plot.png"},
                             SavePathCase{"TrailingDot", "/d/plot.", kSvg, "/d/plot.svg"},
                             SavePathCase{"DotInTheFolderOnly", "/d/my.plots/plot", kPdf, "/d/my.plots/plot.pdf"},
                             // No filter told, or one that is none of the three: PNG.
                             SavePathCase{"BareWithoutFilter", "/d/plot", "", "/d/plot.png"},
                             SavePathCase{"BareWithOtherFilter", "/d/plot", "All files (*)", "/d/plot.png"},
                             SavePathCase{"FilterInCapitals", "/d/plot", "Drawings (*.SVG)", "/d/plot.svg"},
                             // A typed extension of a known format wins over the filter, in any case.
                             SavePathCase{"TypedPngWithSvgFilter", "/d/plot.png", kSvg, "/d/plot.png"},
                             SavePathCase{"TypedPdfInCapitals", "/d/plot.PDF", kPng, "/d/plot.PDF"},
                             SavePathCase{"TypedSvgWithPdfFilter", "/d/plot.svg", kPdf, "/d/plot.svg"},
                             // Any other extension is kept; saving refuses it.
                             SavePathCase{"OtherExtensionKept", "/d/plot.gif", kSvg, "/d/plot.gif"}),
                         [](const auto& info) { return info.param.name; });

TEST(FilterSuffixTest, FirstPatternOfTheEntry)
{
    EXPECT_EQ(filterSuffix(kSvg), "svg");
    EXPECT_EQ(filterSuffix(QStringLiteral("Tables (*.txt *.csv)")), "txt");
    EXPECT_EQ(filterSuffix(QStringLiteral("All files (*)")), "");
    EXPECT_EQ(filterSuffix(QString()), "");
}

// ---------------------------------------------------------------------------------------------------------------
// Files replaced once written in full

class FileReplacementTest : public ::testing::Test {
protected:
    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name).string()); }
    velmarine::test::TempDir dir;
};

TEST_F(FileReplacementTest, NewFileAppearsOnlyWhenCommitted)
{
    const QString target = path("plot.pdf");
    {
        FileReplacement file(target);
        ASSERT_TRUE(file.problem().isEmpty()) << file.problem().toStdString();
        // Beside the target, with its extension, so that writers that go by it choose the same format.
        EXPECT_NE(file.writePath(), target);
        EXPECT_EQ(QFileInfo(file.writePath()).absolutePath(), QFileInfo(target).absolutePath());
        EXPECT_EQ(QFileInfo(file.writePath()).suffix(), "pdf");
        EXPECT_FALSE(QFile::exists(target));
        ASSERT_TRUE(writeFileBytes(file.writePath(), "new"));
        EXPECT_TRUE(file.commit().isEmpty());
    }
    EXPECT_EQ(fileBytes(path("plot.pdf")), "new");
    EXPECT_EQ(entryCount(dir.path()), 1);
}

TEST_F(FileReplacementTest, ExistingFileIsUntouchedUntilCommittedAndKeptWhenNot)
{
    const QString target = path("plot.png");
    ASSERT_TRUE(writeFileBytes(target, "old contents"));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        FileReplacement abandoned(target);
        ASSERT_TRUE(abandoned.problem().isEmpty()) << abandoned.problem().toStdString();
        EXPECT_EQ(fileBytes(path("plot.png")), "old contents");
        ASSERT_TRUE(writeFileBytes(abandoned.writePath(), "half"));
    }
    // Not committed: the old file as it was, and no temporary file left behind.
    EXPECT_EQ(fileBytes(path("plot.png")), "old contents");
    EXPECT_EQ(entryCount(dir.path()), 1);

    {
        FileReplacement file(target);
        ASSERT_TRUE(writeFileBytes(file.writePath(), "replaced"));
        EXPECT_EQ(fileBytes(path("plot.png")), "old contents");
        EXPECT_TRUE(file.commit().isEmpty());
    }
    EXPECT_EQ(fileBytes(path("plot.png")), "replaced");
    EXPECT_EQ(std::filesystem::status(dir.file("plot.png")).permissions(), std::filesystem::perms::owner_read |
                                                                               std::filesystem::perms::owner_write |
                                                                               std::filesystem::perms::group_read);
    EXPECT_EQ(entryCount(dir.path()), 1);
}

TEST_F(FileReplacementTest, LinkStaysALinkToTheReplacedFile)
{
    const QString real = path("real.svg");
    const QString link = path("link.svg");
    ASSERT_TRUE(writeFileBytes(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    {
        FileReplacement file(link);
        ASSERT_TRUE(writeFileBytes(file.writePath(), "new"));
        EXPECT_TRUE(file.commit().isEmpty());
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(path("real.svg")), "new");
}

// A device that takes every write: root gets a private node beside the test's files, so that a faulty writer
// that replaced its target could never touch the machine's /dev/null; other users cannot replace /dev/null.
QString nullDevice(const std::filesystem::path& dir)
{
    if (::geteuid() == 0) {
        const auto node = dir / "null";
        if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
            return QString::fromStdString(node.string());
        }
    }
    return QStringLiteral("/dev/null");
}

bool isCharacterDevice(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

TEST_F(FileReplacementTest, DeviceIsWrittenDirectly)
{
    const QString device = nullDevice(dir.path());
    ASSERT_TRUE(isCharacterDevice(device));
    {
        FileReplacement file(device);
        EXPECT_TRUE(file.problem().isEmpty()) << file.problem().toStdString();
        EXPECT_EQ(file.writePath(), device);
        ASSERT_TRUE(writeFileBytes(file.writePath(), "plot"));
        EXPECT_TRUE(file.commit().isEmpty());
    }
    // Still the device, not a file renamed over it.
    EXPECT_TRUE(isCharacterDevice(device)) << device.toStdString() << " was replaced";
}

TEST_F(FileReplacementTest, TargetsThatCannotBeWrittenSayWhyAndMakeNothing)
{
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    for (const QString& target : {path("missing/plot.pdf"), path("folder"), QString()}) {
        FileReplacement file(target);
        EXPECT_FALSE(file.problem().isEmpty()) << target.toStdString();
        EXPECT_FALSE(file.commit().isEmpty()) << target.toStdString();
    }
    EXPECT_EQ(entryCount(dir.path()), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));
}

// ---------------------------------------------------------------------------------------------------------------
// A PDF written to its end

TEST(PdfCompleteTest, OnlyAFileWrittenToItsEndIsComplete)
{
    velmarine::test::ensureQtApp();
    velmarine::test::TempDir dir;
    const QString pdf = QString::fromStdString(dir.file("page.pdf").string());
    const QString cut = QString::fromStdString(dir.file("cut.pdf").string());
    const QString full = QString::fromStdString(dir.file("full.pdf").string());
    {
        QPrinter printer(QPrinter::HighResolution);
        velmarine::test::setUpPdf(printer, pdf);
        QPainter painter(&printer);
        painter.drawText(100, 100, QStringLiteral("Spectral Plot"));
    }
    EXPECT_TRUE(pdfComplete(pdf));

    const QByteArray bytes = fileBytes(pdf);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(writeFileBytes(cut, bytes.left(bytes.size() - 20)));
    EXPECT_FALSE(pdfComplete(cut));

    // A write that fails half-way (a full disk) goes unreported by Qt's PDF writer; the check sees it.
    {
        const FileSizeLimit limit(1024);
        QPrinter printer(QPrinter::HighResolution);
        velmarine::test::setUpPdf(printer, full);
        QPainter painter(&printer);
        for (int line = 0; line < 200; ++line) {
            painter.drawText(100, 100 + 50 * line, QStringLiteral("Spectral Plot %1").arg(line));
        }
    }
    EXPECT_FALSE(pdfComplete(full));

    EXPECT_FALSE(pdfComplete(QString::fromStdString(dir.file("missing.pdf").string())));
    EXPECT_TRUE(pdfComplete(QStringLiteral("/dev/null")));
}

}  // namespace
}  // namespace velmarine::ui::test
