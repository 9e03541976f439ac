/*
 * Builds the window's widget tree once, from the constructor, and connects it to m_logic and its
 * Preview. Panels are docked inside one another, while the buttons and search settings sit at
 * fixed places looked up by name with PlaceOf. User actions then arrive by three ways: Qt signals,
 * the callbacks of PaintBox1, and an event filter on the window and its children. The order of the
 * steps matters in several places, since a splitter needs its neighbours, a connection needs its
 * model and the filter needs finished children.
 */
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <string_view>

#include "ui/column_layout.h"
#include "ui/form_layout.h"
#include "ui/help_text.h"
#include "ui/qt/form1.h"
#include "ui/qt/gap_list_model.h"
#include "ui/qt/limit_edit.h"
#include "ui/qt/paint_box.h"
#include "ui/qt/result_list.h"
#include "ui/qt/splitter_bar.h"
#include "ui/qt/window_font.h"

namespace tolva {

namespace {

// The length is passed along because a string view need not end in a zero.
QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// Red is in the lowest byte: 0x112233 gives red 0x33, green 0x22 and blue 0x11.
QColor ColorOf(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Returns the widget with its own type, so that a new expression can be wrapped and assigned in
// one statement.
template <class W>
W* Named(W* widget, std::string_view name) {
    widget->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return widget;
}

// The geometry is relative to the widget's parent. The caption of the place is not applied here;
// the Make functions pass it to the constructor.
template <class W>
W* Placed(W* widget, const ControlPlace& place) {
    Named(widget, place.name)->setGeometry(place.x, place.y, place.width, place.height);
    return widget;
}

// Only the Window role needs the automatic fill, as plain widgets do not paint their background
// themselves. A text box paints its Base colour on its own.
void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(role == QPalette::Window);
}

QLabel* MakeLabel(QWidget* parent, const ControlPlace& place) {
    return Placed(new QLabel(Q(place.caption), parent), place);
}

QCheckBox* MakeCheckBox(QWidget* parent, const ControlPlace& place) {
    return Placed(new QCheckBox(Q(place.caption), parent), place);
}

QPushButton* MakeButton(QWidget* parent, const ControlPlace& place) {
    return Placed(new QPushButton(Q(place.caption), parent), place);
}

}  // namespace

// Needs m_logic to be constructed already, for the title and for the handlers that are bound to
// it.
void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Q(m_logic.Caption()));
    const QColor moneyGreen = ColorOf(kMoneyGreen);
    Paint(this, QPalette::Window, moneyGreen);
    // Children without a font of their own inherit this one.
    setFont(WindowFont());
    setMinimumSize(kMinClientWidth, kMinClientHeight);
    m_resizeTimer = new QTimer(this);
    // One timeout for each start; a repeating timer would call ResizeSettled again and again.
    m_resizeTimer->setSingleShot(true);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] { m_logic.ResizeSettled(); });
    // Taken from the application, because this window's own palette has just been turned green.
    const QColor face = QApplication::palette().color(QPalette::Window);

    Panel2 = Named(new DockPanel, "Panel2");
    Paint(Panel2, QPalette::Window, moneyGreen);
    AddDocked(Panel2, Dock::Bottom, kButtonRowHeight);
    Button1 = MakeButton(Panel2, PlaceOf("Button1"));
    // This window is no QDialog, so the flag alone does not bring the button an Enter pressed in
    // another control; keyPressEvent does that.
    Button1->setDefault(true);
    Button2 = MakeButton(Panel2, PlaceOf("Button2"));
    Button2->hide();

    Panel1 = Named(new DockPanel, "Panel1");
    Paint(Panel1, QPalette::Window, moneyGreen);
    AddDocked(Panel1, Dock::Fill);
    LabelM = Named(new QLabel, "LabelM");
    LabelM->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel1->AddDocked(LabelM, Dock::Bottom, kStatusHeight);
    Panel3 = Named(new DockPanel, "Panel3");
    Paint(Panel3, QPalette::Window, face);
    Panel1->AddDocked(Panel3, Dock::Right, kColumnWidth);
    // Created before Splitter2, whose constructor takes it by reference, but docked after it.
    // Memo1 and Splitter1 below follow the same order.
    PaintBox1 = Named(new PaintBox, "PaintBox1");
    Splitter2 = Named(new SplitterBar(*Panel1, *Panel3, *PaintBox1, Qt::Horizontal, kColumnWidth, kMinPreviewWidth),
                      "Splitter2");
    Panel1->AddDocked(Splitter2, Dock::Right, kColumnSplitterWidth);
    Panel1->AddDocked(PaintBox1, Dock::Fill);

    LabelN = Named(new QLabel, "LabelN");
    LabelN->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel3->AddDocked(LabelN, Dock::Bottom, kStatusHeight);
    Panel4 = Named(new DockPanel, "Panel4");
    Paint(Panel4, QPalette::Window, face);
    Panel3->AddDocked(Panel4, Dock::Top, kPanel4Height);
    Memo1 = Named(new QPlainTextEdit, "Memo1");
    // The bar never hides the search settings; the help may fold away.
    Splitter1 = Named(new SplitterBar(*Panel3, *Panel4, *Memo1, Qt::Vertical, kSettingsHeight, 0), "Splitter1");
    Panel3->AddDocked(Splitter1, Dock::Top, kSplitterHeight);
    Panel3->AddDocked(Memo1, Dock::Fill);
    Paint(Memo1, QPalette::Base, ColorOf(kMemoColor));
    Memo1->setReadOnly(true);
    // The Tab key passes over the help, while a click still lets the user select and copy its
    // text.
    Memo1->setFocusPolicy(Qt::ClickFocus);
    // Always shown, so that HelpHeight can count the bar's height without asking whether it is
    // there.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, each help line takes exactly one row, which the line count in HelpHeight
    // relies on.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList help;
    for (const std::u16string_view line : kHelpLines) {
        help << Q(line);
    }
    // Joining puts a line break between the lines but none after the last, so no empty row is
    // added.
    Memo1->setPlainText(help.join(QLatin1Char('\n')));

    Panel5 = Named(new QWidget, "Panel5");
    Paint(Panel5, QPalette::Window, ColorOf(kSettingsColor));
    Panel4->AddDocked(Panel5, Dock::Top, kSettingsHeight);
    ListBox1 = Named(new ResultList, "ListBox1");
    // The list box is the model's parent and deletes it; setModel alone would not take ownership.
    m_results = new GapListModel(ListBox1);
    // setModel gives the view a new selection model, so it must come before the connection to
    // selectionModel() below. Setting another model later would leave that connection on the old
    // one.
    ListBox1->setModel(m_results);
    Panel4->AddDocked(ListBox1, Dock::Fill);

    // Created in the order of the table, which is the Tab key's.
    Edit1 = Placed(MakeLimitEdit(Panel5), PlaceOf("Edit1"));
    Edit2 = Placed(MakeLimitEdit(Panel5), PlaceOf("Edit2"));
    CheckBox1 = MakeCheckBox(Panel5, PlaceOf("CheckBox1"));
    CheckBox2 = MakeCheckBox(Panel5, PlaceOf("CheckBox2"));
    CheckBox3 = MakeCheckBox(Panel5, PlaceOf("CheckBox3"));
    CheckBox4 = MakeCheckBox(Panel5, PlaceOf("CheckBox4"));
    CheckBoxB = MakeCheckBox(Panel5, PlaceOf("CheckBoxB"));
    CheckBoxO = MakeCheckBox(Panel5, PlaceOf("CheckBoxO"));
    Button3 = MakeButton(Panel5, PlaceOf("Button3"));
    // Enter on the focused search button searches; anywhere else it is OK.
    Button3->setAutoDefault(true);
    Label1 = MakeLabel(Panel5, PlaceOf("Label1"));
    Label2 = MakeLabel(Panel5, PlaceOf("Label2"));
    Label3 = MakeLabel(Panel5, PlaceOf("Label3"));
    Label4 = MakeLabel(Panel5, PlaceOf("Label4"));

    QWidget* order[] = {Edit1, Edit2, CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBoxB, CheckBoxO, Button3};
    // Starts at 1 because each call links a control to the one before it: the nine controls need
    // eight links, from Edit1 to Edit2 up to CheckBoxO to Button3.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    // The click() in keyPressEvent arrives here too, so Enter and the mouse take the same path.
    connect(Button1, &QPushButton::clicked, this, [this] { m_logic.Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { m_logic.Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { m_logic.Button3Click(); });
    // Connected to toggled and not to clicked, so that a change made by SetTicked is noticed as
    // well.
    connect(CheckBoxB, &QCheckBox::toggled, this, [this] { m_logic.MarksToggled(); });
    // The lambdas below refer to the Preview inside m_logic, not to this local name, and so stay
    // valid after this method returns.
    Preview& preview = m_logic.preview();
    // A line is chosen by moving onto it with the mouse or the keys, or by
    // clicking it again after the view has moved away from its gap.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&preview](const QModelIndex& current) { preview.ChooseResultRow(current.row()); });
    // A click on a new row calls ChooseResultRow twice, first through the change of row and then
    // from here.
    connect(ListBox1, &QAbstractItemView::clicked, this,
            [&preview](const QModelIndex& index) { preview.ChooseResultRow(index.row()); });
    // Each callback of the box is a single function, so assigning another one replaces this
    // handler.
    PaintBox1->onSystemPaint = [&preview] { preview.PaintBox1Paint(); };
    // The bar beside the column resizes the preview as the window does.
    PaintBox1->onResized = [this] { m_logic.FormResize(); };
    // The points arrive already converted to the image's pixels, the unit that WheelPreview uses
    // too.
    PaintBox1->onMouseDown = [&preview](int bits, QPoint p) { preview.PaintBox1MouseDown(bits, p.x(), p.y()); };
    PaintBox1->onMouseMove = [&preview](QPoint p) { preview.PaintBox1MouseMove(p.x(), p.y()); };
    PaintBox1->onMouseUp = [&preview](QPoint p) { preview.PaintBox1MouseUp(p.x(), p.y()); };

    // Keys reach the window before the focused control, wheel turns before
    // the control under the cursor.
    installEventFilter(this);
    // Must stay last: the search covers children at every depth, including the inner viewports
    // that receive wheel turns, but only those that exist by now.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

}  // namespace tolva
