/*
 * Shared pieces for the report launchers. It provides the group combo box and its filling, the
 * print and return button wiring, factories for the TIPOS and EMPRESA datasets, and
 * report-definition parts: column titles, cells, definition bases, company headers and the CLASSE
 * group band. Labels and combo filling are delegated to lancador. AbreEmpresaEGrupos fills the
 * combo only after opening both tables, so the combo and both datasets must exist before it is
 * called.
 */
#include "Formularios.h"

#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QPushButton>
#include <memory>

using namespace relatorio;

namespace formularios {

QComboBox* ComboGrupo(QWidget* pai, const QRect& r, const QString& rotulo)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("ComboBox1"));
    c->setEditable(true);
    // The box is editable but never inserts what is typed. GrupoEscolhido resolves typed text
    // through CodigoEscolhido instead.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(r);
    // The label sits in the 18 pixels just above the combo and is made its buddy.
    lancador::RotuloDe(pai, QStringLiteral("Label1"), rotulo, QRect(r.x(), r.y() - 18, r.width(), 18), c);
    return c;
}

void PreencheGrupos(QComboBox* combo, const db::Registros& tipos)
{
    lancador::PreencheCombo(combo, QStringLiteral("000000 - Todos"), tipos, QStringLiteral("CODIGO"),
                            QStringLiteral("NOME"), QStringLiteral("000000"), QStringLiteral(" - "));
}

void LigaBotoes(QDialog* lancador, QPushButton* imprimir, QPushButton* retorna, std::function<void()> clique)
{
    // The callback is copied into the lambda, so it stays valid after the caller's variable goes
    // away.
    QObject::connect(imprimir, &QPushButton::clicked, lancador, [clique] { Protegido(clique); });
    QObject::connect(retorna, &QPushButton::clicked, lancador, &QDialog::reject);
}

void AbreEmpresaEGrupos(db::Dataset* empresa, db::Dataset* tipos, QComboBox* combo)
{
    Protegido([&] {
        empresa->abre();
        tipos->abre();
        // The combo is filled only after both abre calls have returned.
        PreencheGrupos(combo, *tipos);
    });
}

db::Dataset* TabTipos(QObject* pai)
{
    auto* t = new db::Dataset(pai);
    t->defineTabela(QStringLiteral("TIPOS"));
    return t;
}

db::Dataset* TabEmpresa(QObject* pai)
{
    auto* t = new db::Dataset(pai);
    t->defineTabela(QStringLiteral("EMPRESA"), QString());
    return t;
}

std::optional<QString> GrupoEscolhido(const QComboBox* combo)
{
    const QString grupo = lancador::CodigoEscolhido(combo, 6);
    if (grupo == QStringLiteral("000000"))
        return std::nullopt;
    return grupo;
}

Banda Titulos(const QList<QPair<Coluna, QString>>& colunas, const Fonte& fonte, double largura)
{
    // The band is the text height plus 1.5. The rule sits 0.4 above its bottom edge, below titles
    // placed at 0.3.
    const double altura = AlturaLinha(fonte) + 1.5;
    Banda b(altura);
    for (const auto& [c, texto] : colunas)
        b.com(Rotulo(QStringLiteral("Col") + c.nome, c.x, 0.3, texto, fonte, c.alinhamento, c.largura));
    b.com(LinhaH(QStringLiteral("LinhaColunas"), 0, altura - 0.4, largura));
    return b;
}

Elemento Celula(const Coluna& c, const QString& campo, const Fonte& f, double y)
{
    Elemento e = campo.isEmpty() ? Rotulo(c.nome, c.x, y, QString(), f, c.alinhamento, c.largura)
                                 : CampoDado(c.nome, c.x, y, campo, f, c.alinhamento, c.largura);
    // Text is cut only for a fixed width. A width of 0 lets the text take its own size.
    e.corta = c.largura > 0;
    return e;
}

QString Figura(const QString& figura, double x)
{
    return AlinhaDir(figura, 12, x).trimmed();
}

Definicao Base(const QString& nome, const db::Registros* dados, QPageSize::PageSizeId papel, QList<Formato> exportacoes)
{
    Definicao d;
    d.nome = nome;
    d.dados = dados;
    d.pagina.papel = QPageSize(papel);
    d.exportacoes = std::move(exportacoes);
    return d;
}

Banda CabecalhoSemData(const QString& titulo, const lancador::DadosEmpresa& empresa, double pontos)
{
    Banda b = lancador::CabecalhoEmpresa(titulo, empresa, {});
    // Both the "DATA" label and its value are removed. Every other element keeps its place.
    b.elementos.removeIf(
        [](const Elemento& e) { return e.nome == QStringLiteral("RotData") || e.nome == QStringLiteral("Data"); });
    // The title keeps its own size, and only the company lines change.
    if (pontos > 0)
        for (Elemento& e : b.elementos)
            if (e.nome != QStringLiteral("Titulo"))
                e.fonte.pontos = pontos;
    return b;
}

Banda CabecalhoPeriodo(const QString& titulo, const lancador::DadosEmpresa& empresa, const QString& periodo)
{
    lancador::OpcoesCabecalho oc;
    oc.data = periodo;
    Banda b = lancador::CabecalhoEmpresa(titulo, empresa, oc);
    // CabecalhoEmpresa always adds RotData and Data, so both pointers exist. The label moves from
    // x 145 to 125, and the value from 157 to 143, to fit the longer text.
    b.elemento(QStringLiteral("RotData"))->texto = QStringLiteral("PERIODO DE");
    b.elemento(QStringLiteral("RotData"))->x = 125;
    b.elemento(QStringLiteral("Data"))->x = 143;
    return b;
}

Grupo GrupoClasse(const Fonte& fonte, const db::Registros* tipos)
{
    Grupo g;
    g.campo = QStringLiteral("CLASSE");
    Banda b(AlturaLinha(fonte) + 2,
            {Rotulo(QStringLiteral("RotGrupo"), 0, 1, QStringLiteral("CENTRO DE CUSTO : "), fonte),
             CampoDado(QStringLiteral("Grupo"), 30, 1, QStringLiteral("CLASSE"), fonte)});
    if (tipos) {
        // Os nomes lidos uma vez, pelo código do grupo; a definição os leva consigo.
        auto nomes = std::make_shared<QHash<QString, QString>>();
        for (int i = 0; i < tipos->contagem(); ++i)
            nomes->insert(db::TextoPadrao(tipos->valorNaVista(i, QStringLiteral("CODIGO"))),
                          db::TextoPadrao(tipos->valorNaVista(i, QStringLiteral("NOME"))));
        b.com(Calculado(
            QStringLiteral("NomeGrupo"), 45, 1,
            [nomes](const Contexto& c) {
                bool ok = false;
                // CLASSE is parsed and renumbered, so " 07 " looks up key "7". A non-numeric
                // CLASSE or a missing key shows "-".
                const int codigo = db::LeInteiro(c.texto(QStringLiteral("CLASSE")).trimmed(), &ok);
                const auto it = ok ? nomes->constFind(QString::number(codigo)) : nomes->constEnd();
                return it != nomes->constEnd() ? it.value() : QStringLiteral("-");
            },
            fonte));
    }
    g.cabecalho = b;
    return g;
}

} // namespace formularios
