// Reads text aloud through the system's speech synthesis; quietly does nothing where there is none.
#include "Speech.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTextToSpeech>

namespace {

Speech::Speaker& speaker()
{
    static Speech::Speaker instance;
    return instance;
}

// The one synthesiser, made on first use and owned by the application object. None when no engine exists.
QTextToSpeech* synthesiser()
{
    static QPointer<QTextToSpeech> instance;
    static bool tried = false;
    if (instance || tried)
        return instance;
    tried = true;
    if (QCoreApplication::instance() == nullptr) {
        qInfo("Speech: no application object, nothing is read aloud");
        return nullptr;
    }
    if (QTextToSpeech::availableEngines().isEmpty()) {
        qInfo("Speech: no speech engine is installed, nothing is read aloud");
        return nullptr;
    }
    instance = new QTextToSpeech(QCoreApplication::instance());
    if (instance->state() == QTextToSpeech::Error) {
        qInfo("Speech: the speech engine could not be started, nothing is read aloud");
        delete instance;
        return nullptr;
    }
    return instance;
}

} // namespace

void Speech::setSpeaker(Speaker s)
{
    speaker() = std::move(s);
}

void Speech::say(const QString& text, bool interrupt)
{
    if (speaker()) {
        speaker()(text, interrupt);
        return;
    }
    if (text.isEmpty())
        return;
    QTextToSpeech* engine = synthesiser();
    if (engine == nullptr)
        return;
    if (interrupt)
        engine->stop();
    engine->say(text);
}
