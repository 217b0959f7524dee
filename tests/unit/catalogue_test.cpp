/*
 * Checks how the catalogue is saved and how the temporary files a save writes are named and
 * recognised. The fixture saves tables of empty rows onto an in-memory file system, then compares
 * the backup file with the exact bytes an earlier save encoded. A save whose writes fail must
 * report failure. The temporary-name tests build names from a target and two numbers, then check
 * which leaf names count as leftovers of that target.
 */
#include "fakes/memory_file_system.h"
#include "storage/catalogue.h"
#include "storage/list_file.h"
#include "storage/memory_table.h"
#include "storage/own_file_names.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing::MemoryFileSystem;

class CatalogueTest : public ::testing::Test {
  protected:
    // Saves need the root and its data folder to exist, so the fixture creates both before any
    // test runs.
    CatalogueTest() { files.directories = {"R", "R\\data"}; }

    // Builds an eight-column table of empty rows, saves it, and returns its encoding so a test can
    // later match a backup byte for byte.
    std::string saveWithRows(int rows) {
        MemoryTable table(8);
        for (int r = 0; r < rows; ++r)
            table.appendRow("", {});
        EXPECT_TRUE(saveCatalogue(table, paths, files));
        return encodeList(table);
    }

    MemoryFileSystem files;
    const DataPaths paths{"R"};
    const std::string backup = "R\\data\\任务列表.dat.bak";
};

// Trace: the first save leaves no backup. The save of 2 rows moves the 1-row file into the backup,
// and the save of 3 rows moves the 2-row file there. Saving the same 3 rows again leaves the
// backup at 2 rows.
TEST_F(CatalogueTest, EachSaveKeepsThePreviousCatalogueAsTheBackup) {
    saveWithRows(1);
    EXPECT_FALSE(files.files.count(backup)); // nothing to keep yet
    const std::string one = files.files.at(paths.catalogueFile());
    const std::string two = saveWithRows(2);
    EXPECT_EQ(files.files.at(backup), one);
    saveWithRows(3);
    EXPECT_EQ(files.files.at(backup), two);
    // An unchanged save keeps the generation before it.
    saveWithRows(3);
    EXPECT_EQ(files.files.at(backup), two);
}

TEST_F(CatalogueTest, ASaveThatFailsTellsItsCaller) {
    // Every write to the fake disk fails, so the save has nothing to report but failure.
    files.failWrites = true;
    MemoryTable table(8);
    EXPECT_FALSE(saveCatalogue(table, paths, files));
}

TEST(OwnFileNames, TemporaryNamesAreUniqueAndKnownOnlyForTheirTarget) {
    // A name is built from the target and two numbers. Changing either number must give another
    // name, and the target is matched without regard to case.
    const std::string a = temporaryFileName("x.dat", 0x1f, 1);
    EXPECT_NE(a, temporaryFileName("x.dat", 0x1f, 2));
    EXPECT_NE(a, temporaryFileName("x.dat", 0x20, 1));
    EXPECT_TRUE(isTemporaryFileOf(a, "x.dat"));
    EXPECT_TRUE(isTemporaryFileOf(a, "X.DAT"));
    // The widest and the smallest numbers are named in full.
    EXPECT_EQ(temporaryFileName("x.dat", 0xffffffff, 0), "x.dat.~twffffffff-0.tmp");
    struct Case {
        const char* name;
        bool temporary;
    };
    // The number after the marker must be non-empty hex, the number after the dash must be
    // non-empty, and nothing may follow ".tmp". The target's own name with a bare ".tmp" appended
    // also counts.
    const Case cases[] = {
        {"x.dat.tmp", true}, // the former save's name
        {"x.dat", false},
        {"x.dat.bak", false},
        {"x.dat.~tw-1.tmp", false},
        {"x.dat.~twg-1.tmp", false},
        {"x.dat.~tw1-.tmp", false},
        {"y.dat.~tw1-2.tmp", false},
        {"x.dat.~tw1-2.tmp.x", false},
        {"x.dat.notes.tmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryFileOf(c.name, "x.dat"), c.temporary) << c.name;
}

} // namespace
} // namespace tarnwick
