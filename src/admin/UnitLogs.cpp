/*
 * Dialog with two headings and two buttons: "Retornar" rejects it, and "Confirmar" opens a query
 * for every LOGS row, newest ID first. It then builds TFormLogQui over that query, sets the
 * company text and shows the print preview. A scope guard re-enables the button and closes the
 * query whether the preview returns normally or an exception leaves Button2Click.
 */
#include "UnitLogs.h"

#include "UnitLogQui.h"
#include "common/Sessao.h"
#include "db/Dataset.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

TFormLogs::TFormLogs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLogs"));
    setWindowTitle(QStringLiteral(":: Relatorio de Log do Sistema"));
    setFixedSize(380, 170);

    const QString titulos[] = {QStringLiteral("Relatório de controle de acesso"),
                               QStringLiteral("Cadastro e alteração do sistema")};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(titulos[i], this);
        l->setObjectName(QStringLiteral("Label") + QString::number(i + 1));
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(11);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // azul-marinho
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(10, 20 + i * 30, 360, 24);
    }
    Button1 = new QPushButton(QStringLiteral("&Retornar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(20, 110, 150, 34);
    Button2 = new QPushButton(QStringLiteral("&Confirmar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(210, 110, 150, 34);
    for (QPushButton* b : {Button1, Button2}) {
        // With auto-default off, Enter does not press either button on its own.
        b->setAutoDefault(false);
        ui::NomeAcessivel(b, b->text());
    }

    QLOGS = new db::Dataset(this);
    QLOGS->defineSql(QStringLiteral("select * from LOGS order by ID Desc"));

    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, [this] { Protegido([this] { Button2Click(); }); });
}

void TFormLogs::Button2Click()
{
    // Também quando o banco recusa a consulta o botão volta e a consulta fecha.
    Button2->setEnabled(false);
    // The guard is declared before rel, so it is destroyed after it; the report that points at
    // QLOGS is gone before the query is closed.
    const auto volta = qScopeGuard([this] {
        Button2->setEnabled(true);
        QLOGS->fecha();
    });
    QLOGS->abre();
    // rel holds a pointer to *QLOGS, so the query has to stay open until Visualiza returns.
    TFormLogQui rel(*QLOGS);
    rel.QuickRep1.defineTexto(TFormLogQui::QRLabel2, QStringLiteral("Empresa.:") + sessao::EmpresaNome);
    relatorio::Visualiza(rel.QuickRep1);
}
