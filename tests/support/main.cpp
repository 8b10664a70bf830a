/*
 * Runs the GoogleTest tests while one off-screen application outlives them all.
 */
#include "support/off_screen.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const tarvo::test::OffScreenApplication application;
    return RUN_ALL_TESTS();
}
