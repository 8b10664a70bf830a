#include "adjust/layout_designer.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

// The designer is given names as print screens know them, and finds bare ones along the path.
TEST(LayoutDesigner, KeepsEachLayoutWhereItsPrintScreenLooks)
{
    Installation here;
    const QString rpt = here.filePath("rpt/");
    EXPECT_EQ(adjust::designedPath(here.ws, "rpt\\rpsup"), rpt + "rpsup.json");
    EXPECT_EQ(adjust::designedPath(here.ws, "rpsup "), rpt + "rpsup.json");
    EXPECT_EQ(adjust::designedPath(here.ws, "rppo"), rpt + "rppo.json") << "a new one goes to rpt";
    writeFile(here.filePath("rppo.json"), "{}");
    EXPECT_EQ(adjust::designedPath(here.ws, "rppo"), here.filePath("rppo.json"))
        << "the program folder first";
}

} // namespace
} // namespace tarvo::test
