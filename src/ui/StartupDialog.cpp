/*
 * Builds the modal start-up notice from a fixed twips layout converted to pixels for the parent,
 * draws its picture in code, and shows the autosave path in a selectable plain-text label.
 * QtAutosaveNotice creates a new dialog for each call, sets the path before showing it, and blocks
 * in exec() until the dialog is accepted or closed.
 */
#include "ui/StartupDialog.h"

#include "ui/TwipsMapping.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace velmarine::ui {

namespace {

// Design geometry in twips.
constexpr TwipsRect kClient{0, 0, 6390, 2910};
// The picture, labels and button are children of the frame, so their rectangles are relative to
// the frame; the frame's own rectangle is relative to the client area.
constexpr TwipsRect kFrame{120, 0, 6135, 2775};
constexpr TwipsRect kPicture{240, 240, 615, 615};
constexpr TwipsRect kLabel{960, 480, 4215, 255};
constexpr TwipsRect kName{120, 1080, 5895, 855};
constexpr TwipsRect kContinue{2400, 2040, 1335, 615};

}  // namespace

startupDialog::startupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("autosaveDialog");
    setWindowTitle("Startup Information");
    setModal(true);
    if (parent != nullptr) {
        setFont(parent->font());
    }
    // Every rectangle below goes through this one mapping, so the layout scales as a whole; the
    // fixed size keeps the user from resizing away from it.
    const TwipsMapping twips = screenTwips(parent);
    setFixedSize(toPixels(twips, kClient).size());

    auto* frame = new QGroupBox(this);
    frame->setGeometry(toPixels(twips, kFrame));

    auto* picture = new QLabel(frame);
    picture->setObjectName("picture");
    picture->setGeometry(toPixels(twips, kPicture));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(startupDialog::picture());

    autosaveLabel_ = new QLabel("Each new run will be automatically saved in this file:", frame);
    autosaveLabel_->setObjectName("autosaveLabel");
    // The design's width was made for a narrower font: a label that would be cut grows to the right.
    QRect label = toPixels(twips, kLabel);
    // The 8 pixels are slack beyond the text's own advance. The width stays between the design
    // width and what still fits in the frame from the label's left edge; e.g. design 281 px, text
    // needing 320 px, room 360 px gives 320.
    const int needed = autosaveLabel_->fontMetrics().horizontalAdvance(autosaveLabel_->text()) + 8;
    label.setWidth(std::min(std::max(label.width(), needed), toPixels(twips, kFrame).width() - label.left()));
    autosaveLabel_->setGeometry(label);
    autosaveLabel_->setAlignment(Qt::AlignCenter);

    // The design caption is always replaced before the dialog is shown.
    autosaveName_ = new QLabel("ERROR;  Contact Programmer, code ZADODERA-AUTOSAVEDIALOG-0", frame);
    autosaveName_->setObjectName("autosaveName");
    autosaveName_->setGeometry(toPixels(twips, kName));
    autosaveName_->setAlignment(Qt::AlignCenter);
    autosaveName_->setWordWrap(true);
    autosaveName_->setTextFormat(Qt::PlainText);  // a path is never markup
    autosaveName_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* continueButton = new QPushButton("Continue", frame);
    continueButton->setObjectName("continueButton");
    continueButton->setGeometry(toPixels(twips, kContinue));
    continueButton->setDefault(true);
    // Continue accepts the dialog; closing the window rejects it, and show() ignores the result
    // either way.
    connect(continueButton, &QPushButton::clicked, this, &QDialog::accept);
}

void startupDialog::setAutosaveName(const QString& path)
{
    autosaveName_->setText(path);
}

QPixmap startupDialog::picture()
{
    // Half-pixel coordinates put the 1-pixel pens on pixel centres, so the outlines stay crisp
    // under antialiasing.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet of paper with a folded corner...
    QPainterPath sheet;
    sheet.moveTo(5.5, 2.5);
    sheet.lineTo(21.5, 2.5);
    sheet.lineTo(27.5, 8.5);
    sheet.lineTo(27.5, 29.5);
    sheet.lineTo(5.5, 29.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({QPointF(21.5, 2.5), QPointF(21.5, 8.5), QPointF(27.5, 8.5)}));
    // ...with a small frame and a red spectrum on it.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8.5, 11.5, 16, 14));
    p.setPen(QPen(QColor(220, 20, 20), 1.5));
    p.drawPolyline(QPolygonF({QPointF(9, 22), QPointF(11, 20), QPointF(13, 15), QPointF(15, 19), QPointF(17, 14),
                              QPointF(19, 17), QPointF(21, 21), QPointF(24, 23)}));
    return pixmap;
}

void QtAutosaveNotice::show(const QString& autosaveFile)
{
    startupDialog dialog(parent_);
    dialog.setAutosaveName(autosaveFile);
    dialog.exec();
}

}  // namespace velmarine::ui
