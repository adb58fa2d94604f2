#include "UnitCFG.h"

#include "data/UnitTabela.h"
#include "db/Banco.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QCheckBox>
#include <QPushButton>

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
    Protegido([this] {
        CheckBox1->setChecked(db::ValorUnico(QStringLiteral("SELECT SCL1 FROM EMPRESA")).toInt() == 1);
    });
}

void TFormCFG::BitBtn1Click()
{
    try {
        db::Executa(QStringLiteral("UPDATE EMPRESA SET SCL1 = ?"), {CheckBox1->isChecked() ? 1 : 0});
    } catch (const db::Erro& e) {
        interacao().erro(e.texto());
        return;
    }
    accept();
}
