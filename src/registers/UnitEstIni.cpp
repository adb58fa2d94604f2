/*
 * Dialog for a new product's opening stock and its date. The date box starts from the caller's
 * QDateTime, and Confirme writes the parsed date back into that same object while keeping its
 * original time. Every way of closing passes through done(), which runs FormClose once. FormClose
 * reads the quantity and saves it with cadastro::GravaEstoqueInicial for
 * sessao::CodigoSelecionado, so the stock is recorded even when the dialog is closed without
 * confirming.
 */
#include "UnitEstIni.h"

#include "BuscaComum.h"
#include "Produto.h"
#include "common/Sessao.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Erros.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// m_data is a reference to the caller's value, so that value must outlive the dialog.
TFormEstIni::TFormEstIni(QDateTime& dataEstoqueInicial, QWidget* parent) : QDialog(parent), m_data(dataEstoqueInicial)
{
    setObjectName(QStringLiteral("FormEstIni"));
    setWindowTitle(QStringLiteral("Estoque Inicial"));
    setFixedSize(260, 170);

    Label1 = new QLabel(QStringLiteral("Informe o Estoque Inicial"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label1->setGeometry(16, 10, 230, 20);

    auto* rotuloData = new QLabel(QStringLiteral("Data"), this);
    rotuloData->setObjectName(QStringLiteral("Label2"));
    rotuloData->setGeometry(16, 44, 60, 20);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(90, 42, 80, 24);
    ui::MascaraData(MaskEdit1);
    MaskEdit1->setText(DataCurta(m_data.date()));
    rotuloData->setBuddy(MaskEdit1);
    ui::NomeAcessivel(MaskEdit1, rotuloData->text());

    auto* rotuloEstoque = new QLabel(QStringLiteral("Estoque"), this);
    rotuloEstoque->setObjectName(QStringLiteral("Label3"));
    rotuloEstoque->setGeometry(16, 80, 60, 20);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(90, 78, 120, 24);
    ui::VirgulaDecimal(Edit1);
    rotuloEstoque->setBuddy(Edit1);
    ui::NomeAcessivel(Edit1, rotuloEstoque->text());

    BitBtn1 = new QPushButton(QStringLiteral("&Confirme"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(90, 120, 120, 34);
    ui::NomeAcessivel(BitBtn1, BitBtn1->text());

    ui::OrdemEnter({MaskEdit1, Edit1, BitBtn1});
    IgnoraEsc(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::Foco(MaskEdit1);
}

void TFormEstIni::BitBtn1Click()
{
    try {
        // Only the date part is replaced. When parsing fails, the caller's value is left
        // untouched.
        m_data = QDateTime(LeDataTexto(ui::TextoDaMascara(MaskEdit1)), m_data.time());
    } catch (const db::ErroConversao& e) {
        interacao().erro(e.texto()); // data inválida: a tela fica aberta
        return;
    }
    accept();
}

void TFormEstIni::done(int r)
{
    // m_fechou makes sure FormClose runs at most once, even if done() is reached twice.
    if (!m_fechou) {
        m_fechou = true;
        FormClose();
    }
    QDialog::done(r);
}

void TFormEstIni::FormClose()
{
    // Zero e negativo são aceitos aqui (o estoque inicial pode acertar um saldo); não número ou fora da
    // faixa, nada é gravado e o cadastro pergunta de novo.
    const db::NumeroLido quantidade = db::LeValor(Edit1->text());
    if (!quantidade.valido()) {
        interacao().mensagem(db::TextoValorNumerico());
        return;
    }
    try {
        // The selected code is trimmed before saving. A db::Erro is only shown to the user, and
        // the dialog still closes through QDialog::done.
        cadastro::GravaEstoqueInicial(sessao::CodigoSelecionado.trimmed(), quantidade.valor, m_data.date());
    } catch (const db::Erro& e) {
        interacao().erro(e.texto());
    }
}
