/*
 * Shows the company record in a fixed dialog where the first four fields are read-only and only
 * CNPJ and IESTADUAL can be typed in. Each line edit is built from a row table and bound to a
 * column of its own EMPRESA dataset. The constructor opens the dataset and puts it into editing.
 * "Retornar" saves, copies the company name into the session and accepts; if the save fails, the
 * error is shown and the dialog stays open. Every way of closing the dialog goes through done,
 * which closes the dataset.
 */
#include "UnitEmpresa.h"

#include "common/Sessao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormEmpresa::TFormEmpresa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));
    setFixedSize(482, 222);
    auto* caixa = new QGroupBox(QStringLiteral("Cadastro da Empresa"), this);
    caixa->setObjectName(QStringLiteral("GroupBox1"));
    caixa->setGeometry(8, 4, 466, 210);

    TabEmpresa = new db::Dataset(this);
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), {});
    TabEmpresa->defineSql(QStringLiteral("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, NUMERADOR, FISCAL, "
                                         "DATAFATURA, VENDA FROM EMPRESA"));

    struct Linha
    {
        // A reference, so that the assignment inside the loop fills the member pointer itself
        // (DBEdit1 to DBEdit6) and not a copy.
        QLineEdit*& edit;
        const char* nome;
        const char* rotulo;
        const char* campo;
        int largura;
        bool editavel;
    };
    const Linha linhas[] = {
        {DBEdit1, "DBEdit1", "Empresa", "EMPRESA", 297, false},
        {DBEdit2, "DBEdit2", "Endereço", "ENDERECO", 297, false},
        {DBEdit3, "DBEdit3", "Cidade", "CIDADE", 161, false},
        {DBEdit4, "DBEdit4", "Estado", "ESTADO", 41, false},
        {DBEdit5, "DBEdit5", "CNPJ", "CNPJ", 105, true},
        {DBEdit6, "DBEdit6", "I Estadual", "IESTADUAL", 105, true},
    };
    // Rows are 28 apart, so the six edits sit at y = 24, 52, 80, 108, 136 and 164, inside the
    // group box.
    int y = 24;
    for (const Linha& l : linhas) {
        auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), caixa);
        rotulo->setGeometry(12, y + 2, 80, 20);
        l.edit = new QLineEdit(caixa);
        l.edit->setObjectName(QString::fromLatin1(l.nome));
        l.edit->setGeometry(96, y, l.largura, 22);
        l.edit->setReadOnly(!l.editavel);
        ui::CaixaAlta(l.edit);
        ui::NomeAcessivel(l.edit, rotulo->text());
        ui::LigaCampo(l.edit, TabEmpresa, QString::fromLatin1(l.campo));
        y += 28;
    }
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), caixa);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(356, 168, 100, 30);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());
    // Enter moves only through the two editable fields and the button; the read-only ones are left
    // out.
    ui::OrdemEnter({DBEdit5, DBEdit6, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    Protegido([this] {
        TabEmpresa->abre();
        TabEmpresa->edita(); // sem linha, começa uma nova, que "Retornar" insere
    });
    ui::Foco(DBEdit5);
}

void TFormEmpresa::BitBtn1Click()
{
    try {
        TabEmpresa->grava();
    } catch (const db::Erro& e) {
        // O que não foi gravado não pode sumir sem aviso: a tela fica aberta (depois de um conflito com outra
        // estação, com a empresa como está agora).
        MostraErro(e);
        return;
    }
    // The session name is read back from the dataset only after a successful save, so a failed
    // save leaves it unchanged.
    sessao::EmpresaNome = TabEmpresa->texto(QStringLiteral("EMPRESA"));
    accept();
}

// Accept from BitBtn1Click and any reject (Esc, close) both end here, so the dataset is closed on
// every exit.
void TFormEmpresa::done(int r)
{
    TabEmpresa->fecha();
    QDialog::done(r);
}
