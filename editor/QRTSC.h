// The spelling driver: the program's one spell checker, made on first need, with the dictionary files it
// reads, and the cutting of a text into misspelled ranges. Main thread only.
#pragma once

#include "QRTSpellChecker.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace QRTSC {

// The checker; the first read that finds none sets one up: the desktop's checker first, else one over the
// working dictionaries with the user's words. A set-up that fails shows "Could not create Spell Checker"
// once a run and is tried again, silently, at the next read. None while no checker could be made.
// Failures preparing the dictionary files, and of the desktop's checker other than its absence, pass on
// to the caller. Without `reportFailure` a failed set-up shows nothing (and the message stays due).
QRTSpellChecker* oSpellCheck(bool reportFailure = true);
// True once the desktop's checker is the one in use.
bool bSystemSpellCheck();

// Copies the dictionaries that come with the program into the working folder when the copies are missing
// (copies that exist are never replaced) and makes sure the user dictionary exists. Does nothing when
// the program has no dictionaries of its own.
void InitSpellChecker();

// The user dictionary "user.dic" of the application-support folder, created empty when missing; empty
// when there is no application-support folder.
QString fUserDictionary();
void setfUserDictionary(const QString& path);

// Every misspelled word of `text`, in order. Needs a checker.
std::vector<QRTSpellCheckerRange> CheckSpellingBlock(const QString& text);
// The checker's suggestions for `word`, in its order. Needs a checker.
QStringList SuggestionsForWord(const QString& word);
// Writes the learned words to the user dictionary when the program's own checker is in use; never raises.
// A failed save is shown to the user once, and again only after a save has succeeded since.
void SaveUserDictionary();

// --- what the driver is given ---

// The plug-in's checkers; by default the plug-in next to the program.
void setFactory(std::shared_ptr<QRTSpellCheckerFactory> factory);
// The application-support folder (made when missing) and the folder of the program's own dictionaries
// ("en_US.dic", "en_US.aff"). Until given, there are none.
void setApplicationSupportFolder(std::function<QString()> folder);
void setResourceDictionaryFolder(std::function<QString()> folder);
// Forgets the checker, the user dictionary, the shown message and everything given (tests).
void Reset();

} // namespace QRTSC
