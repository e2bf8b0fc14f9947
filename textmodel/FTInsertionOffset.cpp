// Document positions: construction and clearing (the arithmetic and lookups follow).
#include "FTInsertionOffset.h"

#include <algorithm>

FTInsertionOffset::FTInsertionOffset(FTDocument* doc) : paragraph(0), offset(0), bias(true), doc(doc) {}

FTInsertionOffset::FTInsertionOffset(FTDocument* doc, int64_t paragraph, int64_t offset, bool bias)
    : paragraph(std::max<int64_t>(paragraph, 0)), offset(std::max<int64_t>(offset, 0)), bias(bias), doc(doc)
{
}

void FTInsertionOffset::clear()
{
    paragraph = -1;
    offset = -1;
    bias = false;
}
