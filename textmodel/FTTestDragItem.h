// An in-memory drag item: it answers what a real drag item answers about its data, and never starts a drag.
#pragma once

#include "Picture.h"

#include <QString>
#include <Qt>
#include <cstdint>
#include <map>
#include <memory>

// The content drag fills one of these instead of a real drag item when a test asks for it, with exactly
// the data a real drag of the selection carries. Private raw data marks a drag that started in the same
// control; it never counts as available raw data.
class FTTestDragItem {
public:
    FTTestDragItem() = default;

    // There is no second entry and no system drag: both do nothing.
    void AddItem(int64_t /*left*/, int64_t /*top*/, int64_t /*width*/, int64_t /*height*/) {}
    void Drag() {}
    bool NextItem() const { return false; }

    // "" for a flavour never stored; reading stores nothing.
    QString RawData(const QString& type) const;
    // Replaces an earlier value of the flavour.
    void setRawData(const QString& type, const QString& data);
    QString PrivateRawData(const QString& type) const;
    void setPrivateRawData(const QString& type, const QString& data);
    // Public raw data only.
    bool RawDataAvailable(const QString& type) const;

    bool TextAvailable() const { return !Text.isEmpty(); }
    bool PictureAvailable() const { return Picture != nullptr; }
    bool FolderItemAvailable() const { return !FolderItem.isEmpty(); }

    QString Text;
    std::shared_ptr<::Picture> Picture;
    QString FolderItem; // the path of the dragged file; empty for none
    Qt::CursorShape MouseCursor = Qt::ArrowCursor;

private:
    std::map<QString, QString> rawDataDictionary;
    std::map<QString, QString> privateRawDataDictionary;
};
