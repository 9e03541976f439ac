#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <string_view>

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

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor kMemoColor(0xBB, 0xEB, 0xF4);

QString Q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(role == QPalette::Window);
}

QLabel* MakeLabel(QWidget* parent, const char* name, std::u16string_view text, int x, int y, int w, int h) {
    QLabel* label = Named(new QLabel(Q(text), parent), name);
    label->setGeometry(x, y, w, h);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, std::u16string_view text, int x, int y, int w) {
    QCheckBox* box = Named(new QCheckBox(Q(text), parent), name);
    box->setGeometry(x, y, w, 17);
    return box;
}

}  // namespace

void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Q(u"Tolva－隙間探し"));
    Paint(this, QPalette::Window, kMoneyGreen);
    setFont(WindowFont());
    // The preview keeps at least one pixel whatever the window's size.
    setMinimumSize(218 + 1, 41 + 16 + 1);
    const QColor face = QApplication::palette().color(QPalette::Window);

    Panel2 = Named(new DockPanel, "Panel2");
    Paint(Panel2, QPalette::Window, kMoneyGreen);
    AddDocked(Panel2, Dock::Bottom, 41);
    Button1 = Named(new QPushButton(Q(u"ＯＫ (&Y)"), Panel2), "Button1");
    Button1->setGeometry(4, 4, 85, 35);
    Button1->setDefault(true);
    Button2 = Named(new QPushButton(Q(u"キャンセル (&N)"), Panel2), "Button2");
    Button2->setGeometry(100, 4, 130, 35);
    Button2->hide();

    Panel1 = Named(new DockPanel, "Panel1");
    Paint(Panel1, QPalette::Window, kMoneyGreen);
    AddDocked(Panel1, Dock::Fill);
    LabelM = Named(new QLabel, "LabelM");
    LabelM->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel1->AddDocked(LabelM, Dock::Bottom, 16);
    Panel3 = Named(new DockPanel, "Panel3");
    Paint(Panel3, QPalette::Window, face);
    Panel1->AddDocked(Panel3, Dock::Right, 218);
    PaintBox1 = Named(new PaintBox, "PaintBox1");
    Panel1->AddDocked(PaintBox1, Dock::Fill);

    LabelN = Named(new QLabel, "LabelN");
    LabelN->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel3->AddDocked(LabelN, Dock::Bottom, 16);
    Panel4 = Named(new DockPanel, "Panel4");
    Paint(Panel4, QPalette::Window, face);
    Panel3->AddDocked(Panel4, Dock::Top, 248);
    Memo1 = Named(new QPlainTextEdit, "Memo1");
    Splitter1 = Named(new SplitterBar(*Panel3, *Panel4, *Memo1), "Splitter1");
    Panel3->AddDocked(Splitter1, Dock::Top, 3);
    Panel3->AddDocked(Memo1, Dock::Fill);
    Paint(Memo1, QPalette::Base, kMemoColor);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList help;
    for (const std::u16string_view line : kHelpLines) {
        help << Q(line);
    }
    Memo1->setPlainText(help.join(QLatin1Char('\n')));

    Panel5 = Named(new QWidget, "Panel5");
    Paint(Panel5, QPalette::Window, Qt::white);
    Panel4->AddDocked(Panel5, Dock::Top, 160);
    ListBox1 = Named(new ResultList, "ListBox1");
    m_results = new GapListModel(ListBox1);
    ListBox1->setModel(m_results);
    Panel4->AddDocked(ListBox1, Dock::Fill);

    Label1 = MakeLabel(Panel5, "Label1", u"最小距離", 8, 8, 60, 16);
    Label2 = MakeLabel(Panel5, "Label2", u"最大距離", 8, 32, 60, 16);
    Edit1 = Named(MakeLimitEdit(Panel5), "Edit1");
    Edit1->setGeometry(75, 4, 70, 24);
    Edit2 = Named(MakeLimitEdit(Panel5), "Edit2");
    Edit2->setGeometry(75, 28, 70, 24);
    Label3 = MakeLabel(Panel5, "Label3", u"図寸mm", 152, 8, 52, 16);
    Label4 = MakeLabel(Panel5, "Label4", u"図寸mm", 152, 32, 52, 16);
    CheckBox1 = MakeCheckBox(Panel5, "CheckBox1", u"同一グループレイヤ", 4, 58, 161);
    CheckBox2 = MakeCheckBox(Panel5, "CheckBox2", u"同一レイヤ", 4, 76, 97);
    CheckBox3 = MakeCheckBox(Panel5, "CheckBox3", u"同一線色", 4, 96, 97);
    CheckBox4 = MakeCheckBox(Panel5, "CheckBox4", u"同一線種", 4, 116, 97);
    CheckBoxB = MakeCheckBox(Panel5, "CheckBoxB", u"マークを付ける", 4, 136, 121);
    Button3 = Named(new QPushButton(Q(u"検索(&S)"), Panel5), "Button3");
    Button3->setGeometry(124, 116, 85, 37);
    // Enter on the focused search button searches; anywhere else it is OK.
    Button3->setAutoDefault(true);

    QWidget* order[] = {Edit1, Edit2, CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBoxB, Button3};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // A line is chosen by moving onto it with the mouse or the keys, or by
    // clicking it again after the view has moved away from its gap.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { m_preview.ChooseResultRow(current.row()); });
    connect(ListBox1, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { m_preview.ChooseResultRow(index.row()); });
    PaintBox1->onSystemPaint = [this] { m_preview.PaintBox1Paint(); };
    PaintBox1->onMouseDown = [this](int bits, QPoint p) { m_preview.PaintBox1MouseDown(bits, p.x(), p.y()); };
    PaintBox1->onMouseMove = [this](QPoint p) { m_preview.PaintBox1MouseMove(p.x(), p.y()); };
    PaintBox1->onMouseUp = [this](QPoint p) { m_preview.PaintBox1MouseUp(p.x(), p.y()); };

    // Keys reach the window before the focused control, wheel turns before
    // the control under the cursor.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

}  // namespace tolva
