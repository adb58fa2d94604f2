/*
 * Searches products by part of the name or of the reference, on a dataset of its own. The
 * constructor builds the filter box, a hidden code box, the two-way radio choice and the grid,
 * then runs FormCreate. FormCreate closes the shared product table and lists the first ten
 * products by name. Each change of the filter text runs the query again, and Enter or a double
 * click in the grid accepts. FormClose stores the current row's code in the session and reopens
 * the shared table at that code.
 */
#include "UnitLcProd.h"

#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

TFormLcPro::TFormLcPro(QWidget* parent) : TelaBusca(parent)
{
    setObjectName(QStringLiteral("FormLcPro"));
    setWindowTitle(QStringLiteral("Localiza Produto pelo Nome"));
    setFixedSize(486, 360);

    Label1 = new QLabel(QStringLiteral("Filtro"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 60, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 26, 220, 24);
    ui::LimitaCaracteres(Edit1, 60);
    Label1->setBuddy(Edit1);
    ui::CaixaAlta(Edit1);
    ui::NomeAcessivel(Edit1, Label1->text());

    Label2 = new QLabel(QStringLiteral("Codigo"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->hide();
    ui::CaixaAlta(Edit2);
    ui::NomeAcessivel(Edit2, Label2->text());
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->hide();
    ui::NomeAcessivel(SpeedButton1);

    RadioGroup1 = new QGroupBox(QStringLiteral("| Filtros de Busca |"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(236, 4, 242, 48);
    auto* linha = new QHBoxLayout(RadioGroup1);
    linha->setContentsMargins(8, 2, 8, 2);
    RadioNome = new QRadioButton(QStringLiteral("Nome Produto"), RadioGroup1);
    RadioNome->setObjectName(QStringLiteral("RadioNome"));
    RadioReferencia = new QRadioButton(QStringLiteral("Referência"), RadioGroup1);
    RadioReferencia->setObjectName(QStringLiteral("RadioReferencia"));
    RadioNome->setChecked(true);
    linha->addWidget(RadioNome);
    linha->addWidget(RadioReferencia);
    ui::NomeAcessivel(RadioNome, RadioNome->text());
    ui::NomeAcessivel(RadioReferencia, RadioReferencia->text());

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 60, 470, 292);
    ui::NomeAcessivel(DBGrid1);

    TabProd = new db::Dataset(this);
    TabProd->setObjectName(QStringLiteral("TabProd"));
    ui::LigaGrade(DBGrid1, TabProd,
                  {ui::ColunaGrade(QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 70),
                   ui::ColunaGrade(QStringLiteral("NOME"), QStringLiteral("Produto"), 300),
                   ui::ColunaGrade(QStringLiteral("REFERENCIA"), QStringLiteral("Referencia"), 70)});

    ui::EnterVaiPara(Edit1, DBGrid1);
    // Enter and double click only accept the dialog; the chosen code is read from the grid's
    // current row later, in FormClose.
    ui::AoEnter(DBGrid1, [this] { accept(); });
    AoDuploClique(DBGrid1, [this] { accept(); });
    // Only a change of the filter text runs the search again, so switching between Nome and
    // Referência takes effect at the next keystroke.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Protegido([this] { Edit1Change(); }); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Protegido([this] { Edit2Change(); }); });

    ui::Foco(Edit1);
    // FormCreate runs after the grid is bound to TabProd, so the first rows it opens show up in
    // the grid.
    Protegido([this] { FormCreate(); });
}

void TFormLcPro::FormCreate()
{
    // The shared table stays closed for as long as this search is open; FormClose reopens it.
    if (TTabela* t = TTabela::instancia())
        t->TabProd->fecha();
    TabProd->fecha();
    TabProd->defineSql(QStringLiteral("Select  first 10 * from Produtos\norder by nome"));
    TabProd->abre();
}

void TFormLcPro::Edit1Change()
{
    // O texto do usuário vai como parâmetro: '%' e '_' digitados continuam curingas do LIKE.
    const QString padrao = QLatin1Char('%') + Edit1->text().toUpper() + QLatin1Char('%');
    // The column name comes from one of two fixed literals, never from typed text, so only the
    // pattern itself goes in as a parameter.
    const QString coluna = RadioReferencia->isChecked() ? QStringLiteral("REFERENCIA") : QStringLiteral("NOME");
    TabProd->fecha();
    // O parâmetro é largo o bastante para o padrão com seus dois '%' (a coluna daria a sua largura a ele).
    TabProd->defineSql(QStringLiteral("SELECT first 25 * FROM PRODUTOS WHERE ") + coluna +
                           QStringLiteral(" LIKE CAST(? AS VARCHAR(64))"),
                       {padrao});
    TabProd->abre();
}

void TFormLcPro::Edit2Change()
{
    // The code box is hidden, so this partial locate runs only if something fills Edit2 through
    // code.
    TabProd->localiza(QStringLiteral("CODIGO"), Edit2->text().toUpper(), {.parcial = true});
}

void TFormLcPro::FormClose()
{
    // With the dataset closed or no current row (recNo 0), the stored code is empty, and both
    // session fields and the shared table get that empty code.
    const QString codigo =
        TabProd->ativo() && TabProd->recNo() > 0 ? TabProd->valor(QStringLiteral("CODIGO")).toString() : QString();
    sessao::CodigoSelecionado = codigo;
    sessao::CodProdLocalizado = codigo;
    TabProd->fecha();
    if (TTabela* t = TTabela::instancia())
        t->reabreProdutos(codigo);
}
