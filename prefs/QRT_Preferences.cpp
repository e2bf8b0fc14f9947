// The settings store over one dictionary of typed values, and its file in the user's configuration folder.
#include "QRT_Preferences.h"

#include "EventGuard.h"
#include "RuntimeException.h"
#include "TransportManager.h"
#include "TransportableBoolean.h"
#include "TransportableColor.h"
#include "TransportableDouble.h"
#include "TransportableInteger.h"
#include "TransportableString.h"
#include "XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <mutex>

namespace {

const QString kFileName = QStringLiteral("com.harbeckdigital.orvela");

// The store is used from the main thread, the prompter's loading thread and the update check.
// Lock order: fileMutex before mutex, never the other way round.
struct StoreState {
    // Guards the fields below it. Accessors hold it for one lookup or one replacement and hand out copies
    // of values; Save holds it while it encodes, so the text is one snapshot of the store.
    std::recursive_mutex mutex;
    std::shared_ptr<TransportableDictionary> MyDict;
    int64_t pLastError = 0;
    QString lastErrorMessage;
    QString lastSetAsidePath;

    // Held for a whole Load or Save, so that they touch the file one at a time: a later snapshot is never
    // overwritten by an earlier one, and a Load never sets aside a file that a Save is putting in place.
    // The disk work runs under this lock only, so accessors on other threads never wait for the disk.
    std::mutex fileMutex;
    // An unreadable file that could not be moved aside: Save must not replace it. Guarded by fileMutex.
    QString protectedPath;
};

StoreState& state()
{
    static StoreState s;
    return s;
}

void testSetupLocked(StoreState& st)
{
    if (!st.MyDict)
        st.MyDict = std::make_shared<TransportableDictionary>();
}

template <typename ItemT, typename V>
V readValue(const QString& key, const V& defaultValue)
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    testSetupLocked(st);
    if (!st.MyDict->HasKey(key))
        return defaultValue;
    const TransportableItemPtr item = st.MyDict->Value(key);
    if (!item || item->Type() != ItemT::kType)
        return defaultValue;
    return static_cast<const ItemT&>(*item).Value;
}

template <typename ItemT, typename V>
void writeValue(const QString& key, const V& value)
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    testSetupLocked(st);
    st.MyDict->setValue(key, std::make_shared<ItemT>(value));
}

// The DOM is built and freed recursively, so nesting is bounded before the text reaches it. Parse
// errors are left for the real parse to report.
void checkNesting(const QString& text)
{
    constexpr int kMaxDepth = 4 * TransportManager::kMaxNesting;
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth)
            throw XmlException(QStringLiteral("elements nested more than %1 deep").arg(kMaxDepth));
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
}

std::shared_ptr<TransportableDictionary> readFile(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).size() > QRT_Preferences::kMaxFileBytes)
        throw IOException(QStringLiteral("the file is larger than %1 bytes").arg(QRT_Preferences::kMaxFileBytes));
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(file.errorString());
    const QByteArray bytes = file.read(QRT_Preferences::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw IOException(file.errorString());
    if (bytes.size() > QRT_Preferences::kMaxFileBytes)
        throw IOException(QStringLiteral("the file is larger than %1 bytes").arg(QRT_Preferences::kMaxFileBytes));
    const QString text = QString::fromUtf8(bytes);
    checkNesting(text);
    const XmlDocument doc(text);
    auto dict = std::dynamic_pointer_cast<TransportableDictionary>(TransportManager::DecodeTransportableItem(doc));
    if (!dict)
        throw UnsupportedFormatException(QStringLiteral("the file holds no dictionary of settings"));
    return dict;
}

QString freeSetAsidePath(const QString& path)
{
    const QString first = path + QStringLiteral(".corrupt");
    if (!QFileInfo::exists(first))
        return first;
    for (int n = 2; n < 1000; ++n) {
        const QString candidate = first + QLatin1Char('-') + QString::number(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

} // namespace

bool QRT_Preferences::BooleanValue(const QString& key, bool defaultValue)
{
    return readValue<TransportableBoolean>(key, defaultValue);
}

Color QRT_Preferences::ColorValue(const QString& key, const Color& defaultValue)
{
    return readValue<TransportableColor>(key, defaultValue);
}

double QRT_Preferences::DoubleValue(const QString& key, double defaultValue)
{
    return readValue<TransportableDouble>(key, defaultValue);
}

int64_t QRT_Preferences::IntegerValue(const QString& key, int64_t defaultValue)
{
    return readValue<TransportableInteger>(key, defaultValue);
}

QString QRT_Preferences::StringValue(const QString& key, const QString& defaultValue)
{
    return readValue<TransportableString>(key, defaultValue);
}

void QRT_Preferences::setBooleanValue(const QString& key, bool value)
{
    writeValue<TransportableBoolean>(key, value);
}

void QRT_Preferences::setColorValue(const QString& key, const Color& value)
{
    writeValue<TransportableColor>(key, value);
}

void QRT_Preferences::setDoubleValue(const QString& key, double value)
{
    writeValue<TransportableDouble>(key, value);
}

void QRT_Preferences::setIntegerValue(const QString& key, int64_t value)
{
    writeValue<TransportableInteger>(key, value);
}

void QRT_Preferences::setStringValue(const QString& key, const QString& value)
{
    writeValue<TransportableString>(key, value);
}

void QRT_Preferences::TestSetup()
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    testSetupLocked(st);
}

QString QRT_Preferences::FilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(kFileName);
}

void QRT_Preferences::Load()
{
    StoreState& st = state();
    std::lock_guard fileLock(st.fileMutex);
    const QString path = FilePath();
    if (!QFileInfo::exists(path)) {
        std::lock_guard lock(st.mutex);
        st.pLastError = -1;
        return;
    }
    QString message;
    try {
        auto dict = readFile(path);
        std::lock_guard lock(st.mutex);
        st.MyDict = std::move(dict);
        // The file is readable, so there is nothing left to protect.
        st.protectedPath.clear();
        return;
    } catch (...) {
        message = QStringLiteral("The preferences file %1 could not be read (%2).")
                      .arg(QDir::toNativeSeparators(path), EventGuard::describe(std::current_exception()));
    }
    // The settings in the file are the user's; they are kept aside rather than lost to the next Save.
    const QString aside = freeSetAsidePath(path);
    QString setAside;
    if (!aside.isEmpty() && QFile::rename(path, aside)) {
        setAside = aside;
        // The path is free now: later saves write there.
        st.protectedPath.clear();
        message += QStringLiteral(" It was kept as %1.").arg(QDir::toNativeSeparators(aside));
    } else {
        st.protectedPath = path;
        message += QStringLiteral(" It could not be moved aside and will not be overwritten.");
    }
    std::lock_guard lock(st.mutex);
    st.pLastError = kLoadFailed;
    st.lastErrorMessage = message;
    st.lastSetAsidePath = setAside;
}

void QRT_Preferences::Save()
{
    StoreState& st = state();
    std::lock_guard fileLock(st.fileMutex);
    QString text;
    {
        std::lock_guard lock(st.mutex);
        if (!st.MyDict) {
            st.pLastError = -1;
            return;
        }
        // One snapshot: no accessor changes the store while it is encoded. The text is complete before
        // the file is touched.
        text = TransportManager::Save(st.MyDict);
    }
    // An empty text would make an unreadable file.
    if (text.isEmpty())
        throw IOException(QStringLiteral("The preferences could not be encoded."));
    const QString path = FilePath();
    if (!st.protectedPath.isEmpty() && st.protectedPath == path && QFileInfo::exists(path))
        throw IOException(QStringLiteral("The unreadable preferences file %1 is not overwritten.")
                              .arg(QDir::toNativeSeparators(path)));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The new text replaces the file only once it is wholly written: a reader finds the old file or the new.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw IOException(QStringLiteral("The preferences file %1 could not be written: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw IOException(QStringLiteral("The preferences file %1 could not be written: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    // The file now holds this store's settings; nothing unreadable is left to protect.
    st.protectedPath.clear();
    std::lock_guard lock(st.mutex);
    st.pLastError = 0;
}

int64_t QRT_Preferences::pLastError()
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    return st.pLastError;
}

QString QRT_Preferences::LastErrorMessage()
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    return st.lastErrorMessage;
}

QString QRT_Preferences::LastSetAsidePath()
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    return st.lastSetAsidePath;
}

std::shared_ptr<TransportableDictionary> QRT_Preferences::MyDict()
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    return st.MyDict;
}

void QRT_Preferences::setMyDict(std::shared_ptr<TransportableDictionary> dict)
{
    StoreState& st = state();
    std::lock_guard lock(st.mutex);
    st.MyDict = std::move(dict);
}
