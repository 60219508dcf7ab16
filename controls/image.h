// TImage: a control that holds a picture, such as the main window's sky
// picture that the texture controls of every window tile.
#pragma once

#include <QImage>
#include <QWidget>

namespace korvane {

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    // The picture; a null image means the control holds none.
    const QImage& Picture() const { return FPicture; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FPicture;
};

} // namespace korvane
