#pragma once
// The property grid of the panes (the navigation console's among them): a two-column list of
// named values under group rows, in one of eight colour schemes by day or by night.
#include "controls/PropertyGridSchemes.h"

#include <QTreeWidget>

class CMyMFCPropertyGridCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMyMFCPropertyGridCtrl(QWidget* parent = nullptr);

    // The seven colours in the grid's order (Windows colour values).
    void SetCustomColors(const PropertyGridColours& colours);
    const PropertyGridColours& CustomColors() const { return colours_; }

    // A group row and a property under it; the grid owns both.
    QTreeWidgetItem* AddGroup(const QString& name);
    QTreeWidgetItem* AddProperty(QTreeWidgetItem* group, const QString& name, const QString& value);

    // Read and written by the colour-scheme operations below; plain members on purpose.
    bool night = false;
    int colourScheme = 0;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    void ColourItem(QTreeWidgetItem* item) const;

    PropertyGridColours colours_;
};

// Applies a scheme 0-7 (in the grid's day or night form) and remembers it in the grid; any
// other scheme does nothing.
void SetPropertyGridColourScheme(CMyMFCPropertyGridCtrl* grid, int scheme);
// Remembers the night flag and applies the grid's scheme again in that form.
void SetPropertyGridNightMode(CMyMFCPropertyGridCtrl* grid, bool night);
