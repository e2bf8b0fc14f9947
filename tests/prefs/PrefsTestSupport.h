// Test helpers of the preference store: a private home folder per test and an empty store.
#pragma once

#include "QRT_Preferences.h"

#include <QByteArray>
#include <QFileInfo>
#include <QTemporaryDir>

// Points the home folder (under which the test-mode configuration folder lies) at a fresh temporary
// folder, so parallel test processes never share a preferences file, and empties the store. The folder
// lies under `base` when that is given and exists.
class PrefsSandbox {
public:
    explicit PrefsSandbox(const QString& base = QString())
        : m_oldHome(qgetenv("HOME"))
        , m_home(!base.isEmpty() && QFileInfo(base).isDir() && QFileInfo(base).isWritable()
                     ? QTemporaryDir(base + QStringLiteral("/orvela-prefs-XXXXXX"))
                     : QTemporaryDir())
    {
        qputenv("HOME", m_home.path().toUtf8());
        QRT_Preferences::setMyDict(nullptr);
    }
    ~PrefsSandbox()
    {
        QRT_Preferences::setMyDict(nullptr);
        qputenv("HOME", m_oldHome);
    }
    PrefsSandbox(const PrefsSandbox&) = delete;
    PrefsSandbox& operator=(const PrefsSandbox&) = delete;

private:
    QByteArray m_oldHome;
    QTemporaryDir m_home;
};
