#pragma once
// Calendário (F3): só mostra as datas, nada é devolvido.
#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

class TFormCalender : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCalender(QWidget* parent = nullptr);

    QCalendarWidget* Calendar1;
    QLabel* Label1;        // mês e ano
    QPushButton* SpeedButton1; // mês anterior
    QPushButton* SpeedButton2; // próximo mês
    QPushButton* BitBtn1;  // &OK

    static QString TituloMes(const QDate& data); // "dezembro, 2026"
    static QDate MesAoLado(const QDate& data, int meses);

private:
    void mostra(const QDate& data);
};
