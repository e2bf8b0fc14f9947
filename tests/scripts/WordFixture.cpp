// Zip archives for the Word importer tests.
#include "WordFixture.h"

#include "Word.h"

#include <QFile>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace wordtest {

namespace {

// Read state of one zero-filled entry: `size` is the entry's length and `offset` counts the bytes
// already handed out, so offset never exceeds size.
struct Zeros {
    uint64_t size = 0;
    uint64_t offset = 0;
};

// A libzip source that yields `size` zero bytes without holding them.
zip_int64_t zerosSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* zeros = static_cast<Zeros*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Rewinding on open makes each open start again from the first byte.
        zeros->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Once offset reaches size, n is 0, and a read of 0 bytes ends the data for libzip; for
        // size 100000 and length 65536 the reads give 65536, then 34464, then 0.
        const uint64_t n = std::min<uint64_t>(length, zeros->size - zeros->offset);
        std::memset(data, 0, size_t(n));
        zeros->offset += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zeros->size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        // The Zeros made in writeZipWithZeros belongs to the source and is deleted here when
        // libzip frees it.
        delete zeros;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

bool addEntries(zip_t* archive, const Entries& entries)
{
    for (const auto& [name, content] : entries) {
        // With freep 0 the bytes are neither copied nor freed, so each QByteArray in `entries`
        // must stay alive and unchanged until zip_close, where the data is written.
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        if (source == nullptr)
            return false;
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A failed zip_file_add leaves the source with the caller, so it is freed here.
            zip_source_free(source);
            return false;
        }
        // Empty entries are stored: writing thousands of deflated ones takes libzip very long.
        if (content.isEmpty())
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    return true;
}

} // namespace

bool writeZip(const QString& path, const Entries& entries)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at `path`; nothing is written until zip_close.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    if (!addEntries(archive, entries)) {
        // Closes the archive without writing the entries added so far.
        zip_discard(archive);
        return false;
    }
    // zip_close does the writing, so a failed write shows up only here.
    return zip_close(archive) == 0;
}

bool writeZipWithZeros(const QString& path, const Entries& entries, const std::string& zeroName, uint64_t size)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    if (!addEntries(archive, entries)) {
        zip_discard(archive);
        return false;
    }
    zip_source_t* source = zip_source_function(archive, zerosSource, new Zeros{size, 0});
    if (source == nullptr) {
        zip_discard(archive);
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, zeroName.c_str(), source, 0);
    if (index < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    // Deflate at level 1, the fastest; a run of zeros deflates to far fewer bytes than `size`.
    zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    return zip_close(archive) == 0;
}

bool importEntries(ImportTarget& target, const Entries& entries)
{
    // The folder and the package in it are removed when this function returns, after Load has
    // finished with the file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("import.docx"));
    // A package that cannot be written throws instead of returning false, so a setup failure is
    // not mistaken for a refused import.
    if (!writeZip(path, entries))
        throw std::runtime_error("the test package could not be written");
    VUVImporter::Word word;
    return word.Load(path, target);
}

bool importBody(ImportTarget& target, const QString& body, const QString& styles)
{
    Entries entries{{"word/document.xml", documentXml(body)}};
    // An empty `styles`, the default, means the package has no styles part at all.
    if (!styles.isEmpty())
        entries.emplace_back("word/styles.xml", stylesXml(styles)); // after the body: order must not matter
    return importEntries(target, entries);
}

} // namespace wordtest
