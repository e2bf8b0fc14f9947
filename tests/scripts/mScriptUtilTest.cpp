// Tests of the file-name helpers of the script subsystem.
#include "mScriptUtil.h"

#include <gtest/gtest.h>

TEST(mScriptUtilTest, ExtensionIsTheTextAfterTheLastDotOfTheName)
{
    struct Case {
        const char* file;
        const char* extension;
    } cases[] = {
        {"notes.TXT", "TXT"},            // letter case kept
        {"archive.tar.gz", "gz"},        // only the last dot counts
        {"README", ""},                  // no dot
        {"minutes.", ""},                // ends with a dot
        {"/home/a/v1.2/README", ""},     // a dot in a folder name is no extension
        {"/home/a/script.ov6s", "ov6s"}, // a path gives its name's extension
        {".profile", "profile"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mScriptUtil::GetFileTypeExtension(QString::fromUtf8(c.file)), QString::fromUtf8(c.extension))
            << c.file;
}
