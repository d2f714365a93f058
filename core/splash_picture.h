#pragma once

#include <QWidget>

// The picture panel of the splash: a painted title card (paper, sun, ink-wash mountains and
// the subject in large brush-like characters), stretched to whatever size the panel has.
class SplashPicture : public QWidget {
public:
    explicit SplashPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
