// The File > Open group type.
#include "FileTypeGroup1.h"

#include "RuntimeException.h"

namespace {

std::shared_ptr<const FileType> g_allItems;

} // namespace

void FileTypeGroup1::_Initialize()
{
    if (g_allItems)
        return;
    auto all = std::make_shared<FileType>();
    all->Name = QStringLiteral("AllProf");
    // The name is the filter's key; the dialog shows what the files are.
    all->Label = QStringLiteral("Scripts and Documents");
    // Plain text, RTF, Word 2007 and Word 97, the two native versions and the other product's scripts.
    all->Extensions = QStringLiteral(".asc;.ascii;.text;.txt;.rtf;.docx;.doc;.ov5s;.ov6s;.qc5s");
    all->name();
    g_allItems = all;
}

std::shared_ptr<const FileType> FileTypeGroup1::ProfessionAllItems()
{
    return requireObject(g_allItems, "file type ProfessionAllItems");
}
