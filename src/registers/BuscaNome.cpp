/*
 * A configurable search dialog over a Dataset built from config.sql, shown in a three-column grid
 * of CODIGO, NOME and CNPJ. Each edit of the text box moves the current line to the first NOME
 * that starts with the typed text. Enter in the box or the grid accepts, and so can a double click
 * if the config allows it. Every close passes through TelaBusca::done, which calls FormClose.
 * FormClose stores the current code in sessao::CodigoSelecionado and closes the data.
 */
#include "BuscaNome.h"

#include "common/Sessao.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TelaBuscaNome::TelaBuscaNome(const Config& config, QWidget* parent) : TelaBusca(parent)
{
    setObjectName(config.objeto);
    setWindowTitle(config.titulo);
    setFixedSize(520, 340);

    Label1 = new QLabel(QStringLiteral("Digite"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 10, 50, 20);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(60, 8, 300, 24);
    // At most 40 characters can be typed.
    ui::LimitaCaracteres(Edit1, 40);
    if (!config.dica.isEmpty())
        Edit1->setToolTip(config.dica);
    Label1->setBuddy(Edit1);
    ui::CaixaAlta(Edit1);
    ui::NomeAcessivel(Edit1, Label1->text());

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 40, 504, 292);
    ui::NomeAcessivel(DBGrid1);

    m_tabela = new db::Dataset(this);
    m_tabela->defineSql(config.sql);
    // The grid is linked before FormCreate opens the data, so opening resets the model and the
    // first sync selects the first line.
    ui::LigaGrade(DBGrid1, m_tabela,
                  {ui::ColunaGrade(QStringLiteral("CODIGO"), {}, 60), ui::ColunaGrade(QStringLiteral("NOME"), {}, 280),
                   ui::ColunaGrade(QStringLiteral("CNPJ"), {}, 130)});

    ui::AoEnter(Edit1, [this] { accept(); });
    ui::AoEnter(DBGrid1, [this] { accept(); });
    if (config.duploCliqueFecha)
        AoDuploClique(DBGrid1, [this] { accept(); });

    // An open that fails is shown as an error, and the dialog is still built, with an empty grid.
    Protegido([this, &config] { FormCreate(config.ordemPorNome); });
    // O branco inicial fica selecionado: a primeira tecla o substitui.
    Edit1->setText(QStringLiteral(" "));
    ui::Foco(Edit1);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Protegido([this] { Edit1Change(); }); });
}

void TelaBuscaNome::FormCreate(bool ordemPorNome)
{
    m_tabela->abre();
    if (ordemPorNome)
        m_tabela->defineOrdem({QStringLiteral("NOME")});
    m_tabela->primeiro();
}

void TelaBuscaNome::Edit1Change()
{
    // Upper-cased again so the search key is upper case whatever CaixaAlta lets through.
    const QString texto = Edit1->text().toUpper();
    // Clearing the box leaves the current line where it was.
    if (!texto.isEmpty())
        m_tabela->localiza(QStringLiteral("NOME"), texto, {.parcial = true});
}

void TelaBuscaNome::FormClose()
{
    // Read before fecha, while the current line still exists.
    sessao::CodigoSelecionado = CodigoInteiroAtual(*m_tabela);
    m_tabela->fecha();
}
