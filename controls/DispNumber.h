#pragma once
// Read-only texts that show a number and a heading in the fixed-width style of the number
// fields, right-aligned in their width by leading blanks.

#include <QLabel>
#include <string>

class CDispDouble : public QLabel {
public:
    explicit CDispDouble(QWidget* parent = nullptr) : QLabel(parent) {}
    // Stores the value and redraws the text.
    void SetValue(double v);
    std::string DisplayText() const;

    double value = 0.0;
    int textWidth = 12;
    int decimals = 3;
    bool plusSign = false;
    bool leadingZeros = false;
    int shown = 1;
    std::string unitText;
};

class CDispGyro : public QLabel {
public:
    explicit CDispGyro(QWidget* parent = nullptr) : QLabel(parent) {}
    // Stores the heading in degrees and redraws it: 45.5 shows as 045.50 and the degree sign.
    void SetValue(double v);
    std::string DisplayText() const;

    double value = 0.0;
    int textWidth = 6;
    int decimals = 2;
    int shown = 1;
    std::string unitText;
};
