// A host string: bytes in one text encoding, and the conversions between the encodings the host knows.
#pragma once

#include "PluginObject.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class PluginString : public PluginObject {
public:
    PluginString(const PluginClass* cls, QByteArray bytes, uint32_t encoding);

    const QByteArray& bytes() const { return m_bytes; }
    uint32_t encoding() const { return m_encoding; }
    QString text() const;

    static bool isKnownEncoding(uint32_t encoding);
    // Undecodable bytes become U+FFFD; nothing for an unknown encoding.
    static std::optional<QString> decode(const QByteArray& bytes, uint32_t encoding);
    // Characters the encoding lacks become "?"; nothing for an unknown encoding.
    static std::optional<QByteArray> encode(const QString& text, uint32_t encoding);

private:
    QByteArray m_bytes;
    uint32_t m_encoding;
};
