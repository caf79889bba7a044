#pragma once
// The Print library's printer settings: the page set-up the chart printing uses (orientation
// and paper), chosen in the desktop's page set-up dialog and kept in the settings file
// "Printer Settings".
#include <string>

class QPrinter;
class QWidget;

class CPrinterSettings {
public:
    static constexpr const char* kSettingsName = "Printer Settings";
    // Reads the file; the defaults (portrait, A4) without one.
    CPrinterSettings();
    // The page set-up dialog over the settings; true when the user chose OK. `flag` is kept for
    // callers and changes nothing here.
    bool SetupPrinter(QWidget* parent, int flag);
    // Saves the settings; false when the file could not be written.
    [[nodiscard]] bool Write() const;
    void Read();
    // The settings applied to a printer.
    void ApplyTo(QPrinter& printer) const;

    bool landscape = false;
    std::string paper = "A4";  // a page size id name as Qt names them ("A4", "Letter", ...)
};
