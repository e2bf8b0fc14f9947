// The Word package reader over libzip.
#include "Word.h"

#include "RuntimeException.h"
#include "FormattedTextImportTarget.h"
#include "VUVImporter.h"
#include "WordImportTarget.h"
#include "WordFontTable.h"
#include "WordNumbering.h"
#include "WordTheme.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <zip.h>

#include <memory>
#include <vector>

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

// Reads a part; false, with nothing read, when the part is over the importer's limits (which the reader
// checks before any handler runs).
bool parseWithinLimits(WordPartReader& reader, const QString& text)
{
    try {
        reader.parsePart(text);
    } catch (const UnsupportedFormatException& e) {
        qCInfo(lcWordImport) << "package not read:" << e.message();
        return false;
    }
    return true;
}

// Reads a part the import can do without (the package's relationships, the theme, the list
// definitions): one that is not well-formed is left out, as if the package had none, and the import goes
// on. False only when the part is over the limits.
bool parseOptional(WordPartReader& reader, const QString& text, bool& read)
{
    read = false;
    try {
        if (!parseWithinLimits(reader, text))
            return false;
        read = true;
    } catch (const XmlException& e) {
        qCInfo(lcWordImport) << "part left out:" << e.message();
    }
    return true;
}

// The entry name a relationship's target stands for: relative to the folder of the part whose
// relationships name it (`folder`, ending in "/" or empty for the package's root), or absolute when it
// starts with "/". "." and ".." steps are resolved; a step above the root stays at the root.
QString resolvePartName(const QString& folder, const QString& target)
{
    QStringList steps;
    const QString whole = target.startsWith(QLatin1Char('/')) ? target : folder + target;
    for (const QString& step : whole.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("."))
            continue;
        if (step == QLatin1String("..")) {
            if (!steps.isEmpty())
                steps.removeLast();
            continue;
        }
        steps.append(step);
    }
    return steps.join(QLatin1Char('/'));
}

} // namespace

bool Word::Load(const QString& path, WordImportTarget& target)
{
    if (path.isEmpty())
        return false;
    Relationships.clear();
    Pictures.clear();
    PictureParts.clear();

    int error = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > kMaxEntryCount) {
        qCInfo(lcWordImport) << "package not read: it holds" << count << "entries";
        return false;
    }

    // One pass over the directory: the entries by name (letter case ignored, the last of equal names
    // wins), and the pictures, which are taken out after the XML parts.
    int64_t totalLeft = kMaxTotalBytes;
    std::vector<std::pair<QString, std::pair<zip_uint64_t, zip_stat_t>>> pictureEntries;
    std::map<QString, std::pair<zip_uint64_t, zip_stat_t>> entries;
    std::map<QString, QString> reducedNames; // reduced name → entry name, both in lower case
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
        entries[name.toLower()] = {zip_uint64_t(i), stat};
        reducedNames[reduced.toLower()] = name.toLower();
        const QString suffix = GetSuffix(reduced);
        if (same(suffix, QStringLiteral("bmp")) || same(suffix, QStringLiteral("jpg"))
            || same(suffix, QStringLiteral("jpeg")) || same(suffix, QStringLiteral("png")))
            pictureEntries.push_back({reduced, {zip_uint64_t(i), stat}});
        // Our threads are preemptive, so the scan needs no point at which other work may run.
    }

    // The text of the XML part stored under `name` (an entry name); empty when there is none or it is
    // over the limits.
    const auto part = [&](const QString& name) {
        const auto it = entries.find(name.toLower());
        QByteArray content;
        if (it == entries.end()
            || !extract(archive.get(), it->second.first, it->second.second, kMaxXmlPartBytes, totalLeft, content))
            return QString();
        return partText(content);
    };
    // The entry name a reduced name stands for; empty when the package has none.
    const auto byReducedName = [&](const QString& reduced) {
        const auto it = reducedNames.find(reduced.toLower());
        return it == reducedNames.end() ? QString() : it->second;
    };

    // The package's own relationships name its main document part, whatever it is called; a package
    // without them is read by the names Word gives its parts.
    QString mainName;
    {
        WordRels::Table unused;
        WordRels packageRels(unused);
        const QString text = part(QStringLiteral("_rels/.rels"));
        bool read = false;
        if (!text.isEmpty() && !parseOptional(packageRels, text, read))
            return false;
        const QString target = read ? packageRels.internalTarget(QStringLiteral("officeDocument")) : QString();
        if (!target.isEmpty() && entries.count(resolvePartName(QString(), target).toLower()) != 0)
            mainName = resolvePartName(QString(), target);
    }
    const QString folder = mainName.isEmpty() ? QString() : mainName.left(mainName.lastIndexOf(QLatin1Char('/')) + 1);
    QString stylesName;
    QString numberingName;
    QString themeName;
    QString fontTableName;
    if (!mainName.isEmpty()) {
        DocumentXml = part(mainName);
        DocumentXmlRels = part(folder + QStringLiteral("_rels/") + mainName.mid(folder.size()) + QStringLiteral(".rels"));
    } else {
        DocumentXml = part(byReducedName(QStringLiteral("document.xml")));
        DocumentXmlRels = part(byReducedName(QStringLiteral("_rels/document.xml.rels")));
        if (DocumentXmlRels.isEmpty())
            DocumentXmlRels = part(byReducedName(QStringLiteral("document.xml.rels")));
    }
    if (!DocumentXmlRels.isEmpty()) {
        Hyperlinks = std::make_shared<WordRels>(Relationships);
        bool read = false;
        if (!parseOptional(*Hyperlinks, DocumentXmlRels, read))
            return false;
        const auto targetOf = [&](const char* type) {
            const QString target = Hyperlinks->internalTarget(QString::fromLatin1(type));
            return target.isEmpty() ? QString() : resolvePartName(folder, target);
        };
        for (const WordRels::Relationship& relationship : Hyperlinks->Relationships) {
            if (!relationship.external && !relationship.id.isEmpty() && !relationship.target.isEmpty()
                && relationship.type.endsWith(QStringLiteral("/image"), Qt::CaseInsensitive))
                PictureParts[relationship.id] = reducedName(resolvePartName(folder, relationship.target));
        }
        stylesName = targetOf("styles");
        fontTableName = targetOf("fontTable");
        numberingName = targetOf("numbering");
        themeName = targetOf("theme");
    }
    if (stylesName.isEmpty())
        stylesName = byReducedName(QStringLiteral("styles.xml"));
    if (numberingName.isEmpty())
        numberingName = byReducedName(QStringLiteral("numbering.xml"));
    if (themeName.isEmpty())
        themeName = byReducedName(QStringLiteral("theme/theme1.xml"));
    if (fontTableName.isEmpty())
        fontTableName = byReducedName(QStringLiteral("fontTable.xml"));
    StylesXml = part(stylesName);
    const QString themeXml = part(themeName);
    const QString numberingXml = part(numberingName);
    const QString fontTableXml = part(fontTableName);
    // The pictures take what the text left of the total: a picture over its own limit, or past what is left,
    // is left out and the rest of the package is read.
    for (const auto& [reduced, entry] : pictureEntries) {
        QByteArray content;
        if (extract(archive.get(), entry.first, entry.second, kMaxPictureBytes, totalLeft, content))
            Pictures[reduced] = content;
    }
    archive.reset();

    if (!themeXml.isEmpty()) {
        Theme = std::make_shared<WordTheme>();
        bool read = false;
        if (!parseOptional(*Theme, themeXml, read))
            return false;
        if (!read)
            Theme.reset();
    }
    if (!fontTableXml.isEmpty()) {
        // The faces the package names and the system lacks show in their family's face.
        WordFontTable fonts;
        bool read = false;
        if (!parseOptional(fonts, fontTableXml, read))
            return false;
    }
    if (!StylesXml.isEmpty()) {
        Styles = std::make_shared<WordStyles>(target.modelControl());
        Styles->Theme = Theme.get();
        if (!parseWithinLimits(*Styles, StylesXml))
            return false;
    }
    if (!numberingXml.isEmpty()) {
        Numbering = std::make_shared<WordNumbering>();
        bool read = false;
        if (!parseOptional(*Numbering, numberingXml, read))
            return false;
        if (!read)
            Numbering.reset();
    }
    if (DocumentXml.isEmpty())
        return false;
    Document = std::make_shared<WordDocument>(target, Pictures, Relationships);
    Document->Theme = Theme.get();
    Document->Numbering = Numbering.get();
    Document->PictureParts = &PictureParts;
    if (Styles) {
        Document->StyleNumbering = &Styles->StyleNumbering;
        Document->DefaultParagraphStyle = Styles->DefaultParagraphStyle;
    }
    if (!parseWithinLimits(*Document, DocumentXml))
        return false;
    target.setMargins(0.1, 0.1, 0.1, 0.1);
    return true;
}

bool Word::Load(const QString& path, FormattedText* control)
{
    FormattedTextImportTarget target(control);
    return Load(path, target);
}

} // namespace VUVImporter
