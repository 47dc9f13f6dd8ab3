// The client area of the main window: shows the window image the display
// draws into (32-bit pixels, shared, not copied) and repaints a changed part
// at once, so it is on the screen before the step wait starts.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace zem {

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    // The pixels stay owned by the caller and must outlive the next paint.
    void setPixels(const std::uint32_t* pixels, int width, int height);
    // Repaints the part of the picture now (empty: all of it).
    void showArea(const QRect& area);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace zem
