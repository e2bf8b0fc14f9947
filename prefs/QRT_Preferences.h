// The application's settings store: typed values by key in memory, loaded from and saved to one XML file.
#pragma once

#include "Color.h"
#include "TransportableDictionary.h"

#include <QString>
#include <cstdint>
#include <memory>

// Every operation may be called from any thread: the main thread, the prompter's loading thread and the
// update check use the store side by side.
class QRT_Preferences {
public:
    QRT_Preferences() = delete;

    // Getters answer the stored value only when the key exists (ignoring letter case) and holds a value of
    // the getter's own kind; otherwise the default. Nothing is ever converted between kinds.
    static bool BooleanValue(const QString& key, bool defaultValue);
    static Color ColorValue(const QString& key, const Color& defaultValue);
    static double DoubleValue(const QString& key, double defaultValue);
    static int64_t IntegerValue(const QString& key, int64_t defaultValue);
    static QString StringValue(const QString& key, const QString& defaultValue);

    // Setters replace the key's entry, of whatever kind, in memory only.
    static void setBooleanValue(const QString& key, bool value);
    static void setColorValue(const QString& key, const Color& value);
    static void setDoubleValue(const QString& key, double value);
    static void setIntegerValue(const QString& key, int64_t value);
    static void setStringValue(const QString& key, const QString& value);

    // Replaces the store with the file's dictionary. No file: pLastError -1, the store is kept.
    // A file that cannot be read or decoded never stops the caller: pLastError becomes kLoadFailed,
    // LastErrorMessage says why, the store is kept as it was, and the file is renamed aside (see
    // LastSetAsidePath) so that a later Save cannot overwrite it. When it cannot be renamed, Save refuses
    // to replace it.
    static void Load();
    // Writes one snapshot of the store to the file through a temporary file that replaces it only once it
    // is complete, so the file is always the old one or the new one. Setters on other threads go on while
    // the file is written. No dictionary: pLastError -1 and no file is touched. A failed write raises
    // IOException and keeps the previous file and pLastError.
    static void Save();
    // Makes an empty dictionary when there is none.
    static void TestSetup();

    static constexpr int64_t kLoadFailed = -2;
    // -1 after Load found no file or Save had no dictionary, kLoadFailed after Load failed, 0 after a Save.
    static int64_t pLastError();
    // Why the last Load failed, and where the file went; empty until a Load fails.
    static QString LastErrorMessage();

    // The whole store; none before the first accessor or Load. setMyDict(nullptr) empties the store.
    // Each operation of the dictionary is atomic; a value taken out of it is shared with the store and
    // must not be changed in place while other threads use the store (write through the setters).
    static std::shared_ptr<TransportableDictionary> MyDict();
    static void setMyDict(std::shared_ptr<TransportableDictionary> dict);

    // The preferences file "com.harbeckdigital.orvela" in the user's configuration folder.
    static QString FilePath();
    // Where the last failed Load moved the unreadable file: the file's path with ".corrupt", or with
    // ".corrupt-N" when that name is taken; empty when nothing was moved.
    static QString LastSetAsidePath();

    // Files larger than this are not read: settings are small, and a huge file must not exhaust memory.
    static constexpr int64_t kMaxFileBytes = 64LL * 1024 * 1024;
};
