/*
 * Shows a modal dialog that turns a latitude and longitude into a National Grid position and
 * recomputes whenever either value changes. The grids, the dialog and the compute lambda are all
 * locals of one function; the lambda captures by reference, which holds because exec() returns
 * before they go out of scope.
 */
#include "outside/geodex/OsgbCompute.h"

#include "controls/ColourDialogEx.h"
#include "geodesy/Ostn15.h"
#include "platform/qt/Text1252.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>

#include <numbers>

void OSGBCompute(QWidget* parent)
{
    const COSTN15 ostn;
    CColourDialogEx dialog(parent);
    dialog.setWindowTitle(QStringLiteral("WGS84 -> OSGB"));
    auto* form = new QFormLayout(&dialog);
    auto* latitude = new QDoubleSpinBox(&dialog);
    latitude->setObjectName(QStringLiteral("Latitude"));
    latitude->setRange(-90, 90);
    // One step of the sixth decimal of latitude is about 0.11 m on the ground.
    latitude->setDecimals(6);
    latitude->setValue(51.5);
    auto* longitude = new QDoubleSpinBox(&dialog);
    longitude->setObjectName(QStringLiteral("Longitude"));
    longitude->setRange(-180, 180);
    longitude->setDecimals(6);
    auto* result = new QLabel(&dialog);
    result->setObjectName(QStringLiteral("Grid"));
    form->addRow(QStringLiteral("Latitude (degrees, north +)"), latitude);
    form->addRow(QStringLiteral("Longitude (degrees, east +)"), longitude);
    form->addRow(QStringLiteral("Easting, Northing"), result);
    auto compute = [&] {
        constexpr double kRad = std::numbers::pi / 180.0;
        double easting = 0, northing = 0;
        // Tested first, so that grids that failed to load are not reported as a position outside
        // them.
        if (!ostn.IsLoaded())
            result->setText(platform::qt::FromWindows1252("The OSTN15 grids are not available: " + ostn.GetLoadError()));
        else if (!ostn.Etrs89ToGrid(latitude->value() * kRad, longitude->value() * kRad, easting, northing))
            result->setText(QStringLiteral("Outside the National Grid"));
        else
            result->setText(QStringLiteral("%1 E  %2 N").arg(easting, 0, 'f', 3).arg(northing, 0, 'f', 3));
    };
    QObject::connect(latitude, &QDoubleSpinBox::valueChanged, &dialog, compute);
    QObject::connect(longitude, &QDoubleSpinBox::valueChanged, &dialog, compute);
    // The starting values were set before the signals were connected, so the result for 51.5, 0
    // has to be computed once by hand.
    compute();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close carries the reject role, so its click arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    dialog.exec();
}
