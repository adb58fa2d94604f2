/*
 * Shows EMPRESA.SCL1 as a check box and writes it back on Confirmar. le keeps the value it read in
 * m_lido and records in m_temLinha whether the row exists. BitBtn1Click writes through
 * db::AlteraComoLido, passing m_lido as the expected old value. When the stored value has changed
 * in the meantime, the box is reread, the error is shown and the dialog stays open.
 */
#include "UnitCFG.h"

#include "data/UnitTabela.h"
#include "db/Otimista.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSqlQuery>

TFormCFG::TFormCFG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCFG"));
    setWindowTitle(QStringLiteral("Configuração do Sistema"));
    setFixedSize(486, 271);
    CheckBox1 = new QCheckBox(QStringLiteral("Nao Permite saida no estoque Negativo"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(24, 40, 420, 24);
    ui::NomeAcessivel(CheckBox1, CheckBox1->text());
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(366, 226, 110, 32);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    if (TTabela* t = TTabela::instancia())
        t->TabEmpresa->fecha();
    Protegido([this] { le(); });
}

void TFormCFG::le()
{
    QSqlQuery q = db::Executa(QStringLiteral("SELECT SCL1 FROM EMPRESA"));
    m_temLinha = db::ProximaLinha(q);
    // m_lido is empty when there is no row or SCL1 is NULL. An empty value's toInt() is 0, so the
    // box is checked only when the stored value is 1.
    m_lido = m_temLinha && !q.value(0).isNull() ? q.value(0) : QVariant();
    CheckBox1->setChecked(m_lido.toInt() == 1);
}

void TFormCFG::BitBtn1Click()
{
    // Gravado só onde ainda é o que a tela leu: a escolha de outra estação feita depois não é desfeita sem aviso.
    const QString coluna = QStringLiteral("SCL1");
    // The change carries the value read, the new value 1 or 0, and a function that turns either
    // value into "marcado" or "desmarcado".
    db::Mudanca m{coluna, m_lido, CheckBox1->isChecked() ? 1 : 0, [](const QVariant& v) {
                      return v.toInt() == 1 ? QStringLiteral("marcado") : QStringLiteral("desmarcado");
                  }};
    try {
        // Sem a linha da empresa não há o que gravar.
        if (m_temLinha)
            db::AlteraComoLido(db::Conexao(), QStringLiteral("EMPRESA"), {}, {}, {m}, {{coluna, CheckBox1->text()}});
    } catch (const db::RegistroMudou& e) {
        Protegido([this] { le(); });
        MostraErro(e);
        return;
    } catch (const db::Erro& e) {
        interacao().erro(e.texto());
        return;
    }
    // Reached only when the write succeeded or there was no row to write; every error path returns
    // before this.
    accept();
}
