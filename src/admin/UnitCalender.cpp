/*
 * A calendar dialog that stays on top and has its own month bar. The two arrow buttons move the
 * selection one month back or forward through MesAoLado. Label1 shows the selected month's name
 * and year in Brazilian Portuguese, and it follows every change of selection, including clicks in
 * the grid. The dialog opens on db::Hoje(), and OK closes it by accepting.
 */
#include "UnitCalender.h"

#include "db/Conversao.h"
#include "ui/Edicao.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTextCharFormat>

TFormCalender::TFormCalender(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCalender"));
    setWindowTitle(QStringLiteral("Calendario Tarquen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(367, 221);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameShape(QFrame::Panel);
    painel->setGeometry(4, 4, 359, 176);
    SpeedButton1 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), painel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(4, 4, 28, 24);
    ui::NomeAcessivel(SpeedButton1, QStringLiteral("Mês anterior"));
    SpeedButton2 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), painel);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(327, 4, 28, 24);
    ui::NomeAcessivel(SpeedButton2, QStringLiteral("Próximo mês"));
    Label1 = new QLabel(painel);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(36, 4, 287, 24);

    Calendar1 = new QCalendarWidget(painel);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(4, 32, 351, 140);
    // Qt's own navigation bar is hidden; the arrows and Label1 take its place.
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Calendar1->setFont(negrito);
    Calendar1->setStyleSheet(QStringLiteral("QCalendarWidget QAbstractItemView { background: palette(tooltip-base); }"));

    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(146, 186, 75, 28);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Each step starts from the selected date, not the page on display, so repeated clicks keep
    // moving from the last date chosen.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { mostra(MesAoLado(Calendar1->selectedDate(), -1)); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { mostra(MesAoLado(Calendar1->selectedDate(), 1)); });
    // Keeps the title in line with clicks made inside the grid, which do not go through mostra.
    connect(Calendar1, &QCalendarWidget::selectionChanged, this,
            [this] { Label1->setText(TituloMes(Calendar1->selectedDate())); });
    mostra(db::Hoje());
}

QString TFormCalender::TituloMes(const QDate& data)
{
    // Gives the long month name in Brazilian Portuguese, then ", " and the year.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(data.month(), QLocale::LongFormat) +
           QStringLiteral(", ") + QString::number(data.year());
}

QDate TFormCalender::MesAoLado(const QDate& data, int meses)
{
    // O dia fica onde o mês o tem; senão, o último dia do mês.
    const QDate primeiro = QDate(data.year(), data.month(), 1).addMonths(meses);
    // Starting from day 1 keeps addMonths from moving the day. The 31st of January, moved by +1,
    // becomes the last day of February, and moving from December by +1 crosses into January of the
    // next year.
    return QDate(primeiro.year(), primeiro.month(), std::min(data.day(), primeiro.daysInMonth()));
}

void TFormCalender::mostra(const QDate& data)
{
    // The page is set explicitly so the grid shows the month of the date.
    Calendar1->setCurrentPage(data.year(), data.month());
    Calendar1->setSelectedDate(data);
    // The label is also set here, so it is right even when the date does not change and no
    // selectionChanged arrives.
    Label1->setText(TituloMes(data));
}
