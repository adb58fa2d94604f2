/*
 * Implements the shared label-adjustment dialog. The constructor lays out two bold notices, then
 * one label and edit box per file line in the order ordem gives, then three buttons, and sizes the
 * dialog to the list. m_caixas is indexed by file line rather than screen position, so loading,
 * restoring defaults and saving all map box i to line i of the file.
 */
#include "AjusteEtiqueta.h"

#include "common/ArquivoLinhas.h"
#include "db/Erros.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AjusteEtiqueta::AjusteEtiqueta(const QString& nome, const QString& titulo, const QString& arquivo,
                               const QStringList& legendas, const QStringList& padroes, const QList<int>& ordem,
                               int topo, QWidget* parent)
    : QDialog(parent), m_arquivo(arquivo), m_padroes(padroes)
{
    setObjectName(nome);
    setWindowTitle(titulo);

    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    QLabel* aviso1 = ui::Rotulo(this, "Label1", QStringLiteral("Coordenadas informadas em Pixels"), 16, topo, 400);
    QLabel* aviso2 =
        ui::Rotulo(this, "Label2", QStringLiteral("Somente informar numeros inteiros"), 16, topo + 18, 400);
    for (QLabel* l : {aviso1, aviso2})
        l->setFont(negrito);

    // One slot per legend, so ordem can fill them out of order; each ordem entry must be a valid
    // index into legendas.
    m_caixas.resize(legendas.size());
    QList<QWidget*> enter;
    int y = topo + 46;
    // Widget names count from Label3 and Edit1 because Label1 and Label2 are the notices; the
    // third box on screen becomes Label5 with Edit3.
    int n = 3;
    for (int linha : ordem) {
        const QByteArray nomeRotulo = "Label" + QByteArray::number(n);
        const QByteArray nomeCaixa = "Edit" + QByteArray::number(n - 2);
        QLabel* r = ui::Rotulo(this, nomeRotulo.constData(), legendas.at(linha), 16, y + 4, 330);
        QLineEdit* e = ui::Caixa(this, nomeCaixa.constData(), r, 350, y, 70);
        m_caixas[linha] = e;
        enter.append(e);
        y += 28;
        ++n;
    }
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Confirmar"), 16, y + 10, 120, 34);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("Restaurar Padrão"), 158, y + 10, 120, 34);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Retornar"), 300, y + 10, 120, 34);
    // With autoDefault off, pressing Enter in a box does not trigger a button; the Enter sequence
    // is the one given to ui::OrdemEnter, the boxes in screen order and then Confirmar.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    // Height grows 28 per box: with topo 0 and five boxes y ends at 186, giving a 436 × 244
    // dialog.
    setFixedSize(436, y + 58);
    enter.append(BitBtn1);
    ui::OrdemEnter(enter);

    // Only Confirmar runs inside Protegido, because writing the file can fail and accept() must
    // then not be reached.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void AjusteEtiqueta::carrega()
{
    // Defaults go in first so that, with no file, the boxes show them; with a file, every box is
    // overwritten by arquivo::Linha for its index.
    BitBtn3Click();
    if (!QFileInfo::exists(m_arquivo))
        return;
    const auto lidas = arquivo::LeLinhas(m_arquivo);
    for (int i = 0; i < m_caixas.size(); ++i)
        m_caixas.at(i)->setText(arquivo::Linha(lidas, i));
}

void AjusteEtiqueta::BitBtn3Click()
{
    // Requires m_padroes to have at least as many entries as there are boxes.
    for (int i = 0; i < m_caixas.size(); ++i)
        m_caixas.at(i)->setText(m_padroes.at(i));
}

void AjusteEtiqueta::BitBtn1Click()
{
    QStringList linhas;
    for (QLineEdit* e : std::as_const(m_caixas))
        linhas.append(e->text().trimmed());
    // Sem gravar, o diálogo fica aberto com o erro mostrado.
    QDir().mkpath(QFileInfo(m_arquivo).absolutePath());
    arquivo::GravaLinhas(m_arquivo, linhas);
    accept();
}
