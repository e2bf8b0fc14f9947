// The "Standby" page of the preferences dialog: whether the talent's screen shows a picture of the user's
// own while nothing is prompted, which picture (kept in the settings as PNG in Base64), and a preview.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>

class Picture;
class QCheckBox;
class QLabel;
class QPushButton;

class ccStandbyImage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 615;
    static constexpr int kHeight = 415;

    explicit ccStandbyImage(QWidget* parent = nullptr);

    // Starts again from the settings: the stored picture (none when the data is empty or no picture), its
    // name, the box, "Select" and the hint naming the second screen's size.
    void Load();
    // Writes the three settings: the picture and its name while the box is ticked, else false and empties.
    void Save();
    // The open dialog for a JPEG or PNG file; true when a picture was taken (both fields then change).
    bool SelectImage();

    void chkStandby_Action();
    void pbStandbySelect_Action();

    // The file's name, with the picture's size in pixels when there is a picture: "photo.jpg [1920 x 1080]".
    QString NameText() const;
    // Where a picture of that size is drawn in a preview of that size: as large as fits, proportions kept,
    // centred. Empty for a picture without pixels.
    static QRectF PreviewRect(int64_t pictureWidth, int64_t pictureHeight, double areaWidth, double areaHeight);
    // The picture the preview shows: the custom one while the box is ticked, else the built-in one.
    std::shared_ptr<Picture> PreviewPicture() const;

    // Invariant: while the box is ticked there is a picture.
    std::shared_ptr<Picture> pCurrentCustomImage;
    QString pCurrentCustomImageName;

    QCheckBox* chkStandby = nullptr;
    QWidget* cvsImage = nullptr;
    QPushButton* pbStandbySelect = nullptr;
    QLabel* lblStandbyName = nullptr;
    QLabel* lblHint = nullptr;
};
