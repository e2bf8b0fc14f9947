// Reads text aloud through the system's speech synthesis; quietly does nothing where there is none.
#pragma once

#include <QString>
#include <functional>

class Speech {
public:
    // Where spoken text goes instead of the synthesiser (tests); none restores the synthesiser.
    using Speaker = std::function<void(const QString& text, bool interrupt)>;

    // Starts reading `text` and returns at once; with `interrupt` speech in progress stops first. Without a
    // speech engine (or an application object) nothing is said and the log says why. Empty text says nothing.
    static void say(const QString& text, bool interrupt);
    static void setSpeaker(Speaker speaker);
};
