// The Word package reader over libzip.
#include "Word.h"

#include "RuntimeException.h"
#include "FormattedTextImportTarget.h"
#include "VUVImporter.h"
#include "WordImportTarget.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <zip.h>

#include <memory>

Q_LOGGING_CATEGORY(lcWordImport, "orvela.scripts.word", QtInfoMsg)

namespace VUVImporter {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// The entry name with its first "word/" removed.
QString reducedName(const QString& name)
{
    QString reduced = name;
    const qsizetype at = reduced.indexOf(QStringLiteral("word/"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        reduced.remove(at, 5);
    return reduced;
}

// The text of an XML part: its byte-order mark decides, UTF-8 otherwise.
QString partText(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// Extracts the entry within its limit and what is left of the package's total. False, with nothing
// extracted, when the declared size is unknown or too large, or when more data arrives than declared.
// A damaged entry throws IOException.
bool extract(zip_t* archive, zip_uint64_t index, const zip_stat_t& stat, int64_t limit, int64_t& totalLeft,
             QByteArray& content)
{
    if (!(stat.valid & ZIP_STAT_SIZE))
        return false;
    const int64_t allowed = std::min(limit, totalLeft);
    if (stat.size > zip_uint64_t(allowed)) {
        qCInfo(lcWordImport) << "entry" << stat.name << "skipped: it expands to" << stat.size << "bytes";
        return false;
    }
    Entry file(zip_fopen_index(archive, index, 0));
    if (!file)
        throw IOException(QStringLiteral("Unable to read the entry %1 of the Word document: %2")
                              .arg(QString::fromUtf8(stat.name), QString::fromUtf8(zip_strerror(archive))));
    const int64_t declared = int64_t(stat.size);
    QByteArray data;
    data.resize(qsizetype(declared));
    int64_t got = 0;
    while (got < declared) {
        const zip_int64_t n = zip_fread(file.get(), data.data() + got, zip_uint64_t(declared - got));
        if (n < 0)
            throw IOException(QStringLiteral("Unable to read the entry %1 of the Word document: %2")
                                  .arg(QString::fromUtf8(stat.name), QString::fromUtf8(zip_file_strerror(file.get()))));
        if (n == 0)
            break;
        got += n;
    }
    // An entry that holds more than it declares is not trusted with the rest of it.
    char extra = 0;
    if (got < declared || zip_fread(file.get(), &extra, 1) != 0) {
        qCInfo(lcWordImport) << "entry" << stat.name << "skipped: its size differs from the declared one";
        return false;
    }
    totalLeft -= got;
    content = std::move(data);
    return true;
}

} // namespace

bool Word::Load(const QString& path, WordImportTarget& target)
{
    if (path.isEmpty())
        return false;
    Relationships.clear();
    Pictures.clear();

    int error = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > kMaxEntryCount) {
        qCInfo(lcWordImport) << "package not read: it holds" << count << "entries";
        return false;
    }

    int64_t totalLeft = kMaxTotalBytes;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(QLatin1Char('/')))
            continue;
        const QString reduced = reducedName(name);
        qCDebug(lcWordImport) << reduced;
        const QString suffix = GetSuffix(reduced);
        QByteArray content;

        if (same(suffix, QStringLiteral("xml")) || same(suffix, QStringLiteral("rels"))) {
            QString* part = nullptr;
            if (same(reduced, QStringLiteral("document.xml")))
                part = &DocumentXml;
            else if (same(reduced, QStringLiteral("document.xml.rels")))
                part = &DocumentXmlRels;
            else if (same(reduced, QStringLiteral("styles.xml")))
                part = &StylesXml;
            if (part != nullptr && extract(archive.get(), zip_uint64_t(i), stat, kMaxXmlPartBytes, totalLeft, content))
                *part = partText(content);
        } else if (same(suffix, QStringLiteral("bmp")) || same(suffix, QStringLiteral("jpg"))
                   || same(suffix, QStringLiteral("jpeg")) || same(suffix, QStringLiteral("png"))) {
            if (extract(archive.get(), zip_uint64_t(i), stat, kMaxPictureBytes, totalLeft, content))
                Pictures[reduced] = content;
        }
        // Our threads are preemptive, so the scan needs no point at which other work may run.
    }
    archive.reset();

    if (!DocumentXmlRels.isEmpty()) {
        Hyperlinks = std::make_shared<WordRels>(Relationships);
        Hyperlinks->parsePart(DocumentXmlRels);
    }
    if (!StylesXml.isEmpty()) {
        Styles = std::make_shared<WordStyles>(target.modelControl());
        Styles->parsePart(StylesXml);
    }
    if (DocumentXml.isEmpty())
        return false;
    Document = std::make_shared<WordDocument>(target, Pictures, Relationships);
    Document->parsePart(DocumentXml);
    target.setMargins(0.1, 0.1, 0.1, 0.1);
    return true;
}

bool Word::Load(const QString& path, FormattedText* control)
{
    FormattedTextImportTarget target(control);
    return Load(path, target);
}

} // namespace VUVImporter
