/*
 * Builds the listing shared by the supplier and customer registers, with three lines per record,
 * and the dialog that launches it. The dialog opens the register table and the company table when
 * it is created. Each print click reopens the register, sorts it by the chosen order and hands it
 * to the subclass's Mostra. done then restores code order and closes both tables.
 */
#include "ListagemCadastro.h"

#include "Formularios.h"
#include "Lancador.h"
#include "ui/Interacao.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace relatorio;
using formularios::Celula;
using formularios::Coluna;

Definicao ListagemCadastro(const QString& nome, const db::Registros& tabela, const QString& tituloNome)
{
    const auto dir = Alinhamento::Direita;
    // Três linhas de colunas: a posição de cada título e do seu campo.
    const QList<QList<QPair<Coluna, QString>>> linhas = {
        {{{QStringLiteral("CODIGO"), 0, 16, dir}, QStringLiteral("CODIGO")},
         {{QStringLiteral("NOME"), 20, 80}, tituloNome},
         {{QStringLiteral("ENDERECO"), 102, 88}, QStringLiteral("ENDEREÇO")}},
        {{{QStringLiteral("CIDADE"), 20, 50}, QStringLiteral("CIDADE")},
         {{QStringLiteral("ESTADO"), 72, 14}, QStringLiteral("ESTADO")},
         {{QStringLiteral("CEP"), 88, 22}, QStringLiteral("CEP")},
         {{QStringLiteral("CNPJ"), 112, 38}, QStringLiteral("CNPJ")},
         {{QStringLiteral("ESTADUAL"), 152, 38}, QStringLiteral("I.ESTADUAL")}},
        {{{QStringLiteral("FONE"), 20, 50}, QStringLiteral("TELEFONE")},
         {{QStringLiteral("FAX"), 72, 50}, QStringLiteral("FAX")}},
    };
    Definicao d = formularios::Base(nome, &tabela, QPageSize::A4);
    const Fonte f8 = Fonte().tamanho(8);
    // Each row takes one 8-point line plus 0.3 of spacing, and both bands add 1.5 below the third
    // row to fit the rule. For a passo of 4, the bands are 13.5 tall and the rule sits at 12.8.
    const double passo = AlturaLinha(f8) + 0.3;
    Banda titulos(3 * passo + 1.5), detalhe(3 * passo + 1.5);
    for (int i = 0; i < linhas.size(); ++i)
        for (const auto& [c, texto] : linhas.at(i)) {
            // Row i goes at y = i × passo in both bands. Title labels are named Col plus the
            // column name, while the detail cell takes the column name itself as the field it
            // prints.
            titulos.com(Rotulo(QStringLiteral("Col") + c.nome, c.x, i * passo, texto, f8, c.alinhamento, c.largura));
            detalhe.com(Celula(c, c.nome, f8, i * passo));
        }
    titulos.com(LinhaH(QStringLiteral("LinhaColunas"), 0, 3 * passo + 0.8, 190));
    // The detail rule passes a thickness of 0.1, which separates one record's three lines from the
    // next. The heading rule keeps the LinhaH default.
    detalhe.com(LinhaH(QStringLiteral("LinhaRegistro"), 0, 3 * passo + 0.8, 190, 0.1));
    d.cabecalhoColunas = titulos;
    d.detalhe = detalhe;
    return d;
}

LancadorCadastro::LancadorCadastro(const QString& nome, const QString& titulo, const QString& rotulo,
                                   const QString& tabela, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setFixedSize(360, 230);
    auto* l = lancador::RotuloDe(this, QStringLiteral("Label1"), rotulo, QRect(8, 8, 344, 24));
    // The label's font is copied, changed and set back, which keeps its family while making it
    // bold and 12 points.
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(12);
    l->setFont(f);
    RadioGroup1 = new lancador::RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("| Ordem de Impressao |"),
                                           {QStringLiteral("Codigo"), QStringLiteral("Alfabetica")}, this);
    RadioGroup1->setGeometry(8, 40, 200, 66);
    // Index 0 (Codigo) is preselected. BitBtn1Click maps index 1 to NOME and any other index to
    // CODIGO.
    RadioGroup1->setItemIndex(0);
    ProgressBar1 = lancador::GrupoProgresso(this, QRect(8, 112, 344, 54));
    BitBtn1 = lancador::BotaoDe(this, QStringLiteral("BitBtn1"), QStringLiteral("&Imprimir"), QRect(8, 180, 130, 34));
    BitBtn2 =
        lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Retornar"), QRect(222, 180, 130, 34));
    // The register table named by the subclass is owned by the dialog. It is opened below together
    // with the company table, and done closes both.
    Tabela = new db::Dataset(this);
    Tabela->defineTabela(tabela);
    TabEmpresa = formularios::TabEmpresa(this);
    formularios::LigaBotoes(this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); });
    Protegido([this] {
        Tabela->abre();
        TabEmpresa->abre();
    });
}

void LancadorCadastro::BitBtn1Click()
{
    // BotaoOcupado keeps BitBtn1 disabled until this method returns, also when Mostra throws, so a
    // second click cannot start a second report.
    lancador::BotaoOcupado ocupado(BitBtn1);
    // O cadastro como está agora, na ordem escolhida.
    Tabela->reabre();
    Tabela->defineOrdem({RadioGroup1->itemIndex() == 1 ? QStringLiteral("NOME") : QStringLiteral("CODIGO")});
    Tabela->primeiro();
    Mostra();
    accept();
}

void LancadorCadastro::done(int r)
{
    // Runs on accept and on cancel alike. It clears any filter and restores code order before
    // closing, so the next opening starts from code order with no filter.
    Tabela->limpaFiltro();
    Tabela->defineOrdem({QStringLiteral("CODIGO")});
    Tabela->fecha();
    TabEmpresa->fecha();
    QDialog::done(r);
}
