/*
 * Shows the magnetic variation for a latitude and longitude typed in degrees, worked out again
 * whenever one of them changes. A single lambda reads both boxes, asks the model and writes the
 * result label. It is connected to both boxes and also called once before the dialog runs.
 */
#include "outside/declinor/MagneticVariationDlg.h"

#include "controls/ColourDialogEx.h"
#include "instruments/MagVar.h"
#include "platform/qt/Text1252.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>

#include <cfloat>
#include <cmath>
#include <numbers>

bool DoMagneticVariationDlg(CMagVar& magVar, QWidget* parent)
{
    CColourDialogEx dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Magnetic Variation"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Model"), new QLabel(platform::qt::FromWindows1252(magVar.m_modelName), &dialog));
    auto* latitude = new QDoubleSpinBox(&dialog);
    latitude->setObjectName(QStringLiteral("Latitude"));
    // The limits keep the input within real latitudes; the longitude box does the same with 180
    // degrees.
    latitude->setRange(-90, 90);
    latitude->setDecimals(4);
    auto* longitude = new QDoubleSpinBox(&dialog);
    longitude->setObjectName(QStringLiteral("Longitude"));
    longitude->setRange(-180, 180);
    longitude->setDecimals(4);
    auto* result = new QLabel(&dialog);
    result->setObjectName(QStringLiteral("Variation"));
    form->addRow(QStringLiteral("Latitude (degrees, north +)"), latitude);
    form->addRow(QStringLiteral("Longitude (degrees, east +)"), longitude);
    form->addRow(QStringLiteral("Variation today"), result);
    // Captures local variables by reference, which holds because the dialog runs and ends inside
    // this function.
    auto compute = [&] {
        // The date is read at each calculation, so a dialog left open past midnight uses the new
        // day at the next change.
        const QDate today = QDate::currentDate();
        constexpr double kRad = std::numbers::pi / 180.0;
        const double v = magVar.GetVariation(today.dayOfYear(), today.year(), latitude->value() * kRad,
                                             longitude->value() * kRad, 0.0);
        // DBL_MAX means the model has no value here and must not be converted. Otherwise -0.0215
        // radians becomes 1.2 degrees W, the sign being shown by the letter alone.
        result->setText(v == DBL_MAX ? QStringLiteral("undefined")
                                     : QStringLiteral("%1\u00B0 %2").arg(std::fabs(v / kRad), 0, 'f', 1)
                                           .arg(v < 0 ? QStringLiteral("W") : QStringLiteral("E")));
    };
    QObject::connect(latitude, &QDoubleSpinBox::valueChanged, &dialog, compute);
    QObject::connect(longitude, &QDoubleSpinBox::valueChanged, &dialog, compute);
    // The signals come only on a change, so without this call the result would stay blank at
    // first.
    compute();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    form->addRow(buttons);
    // OK is the only button; closing the window in another way gives false.
    return dialog.exec() == QDialog::Accepted;
}
