/*
 * Edits the six serial-port settings for the barcode reader: port, speed, parity, data bits, stop
 * bits and an S/N flag. The boxes are filled from the port file line by line, and any line that is
 * missing falls back to Padroes(). "Restaurar Padrão" puts the defaults back. "Confirmar" creates
 * the folder, writes all six lines with the last one passed through db::Corta with length 1, and
 * only then stores the typed values in ValoresPortaLeitor. caixas(), Padroes() and the file all
 * share the same index order.
 */
#include "UnitPorta.h"

#include "common/ArquivoLinhas.h"
#include "db/Banco.h"
#include "db/Erros.h"
#include "shell/Instalacao.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Built once on first call; its six entries are read by the same index as caixas(), so both must
// keep six items in the same order.
const QStringList& TFormPorta::Padroes()
{
    static const QStringList p{QStringLiteral("COM1"), QStringLiteral("2400"), QStringLiteral("0"),
                               QStringLiteral("7"),    QStringLiteral("1"),    QStringLiteral("N")};
    return p;
}

TFormPorta::TFormPorta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPorta"));
    setWindowTitle(QStringLiteral("Configuração Porta Comunicação"));
    setFixedSize(390, 330);

    // A reference, so that assigning linhas[i].edit sets Edit1 to Edit5 directly.
    struct Linha
    {
        QLineEdit*& edit;
        const char* nome;
        const char* rotulo;
    };
    const Linha linhas[] = {
        {Edit1, "Edit1", "Porta"},           {Edit2, "Edit2", "Baud Rate"}, {Edit3, "Edit3", "Peridade"},
        {Edit4, "Edit4", "Tamanho do Byte"}, {Edit5, "Edit5", "Stop Bits"},
    };
    // Rows are 30 apart: y = 16, 46, 76, 106 and 136; Edit6 is placed separately below them.
    int y = 16;
    for (int i = 0; i < 5; ++i) {
        const QByteArray nomeRotulo = "Label" + QByteArray::number(i + 1);
        QLabel* r = ui::Rotulo(this, nomeRotulo.constData(), QString::fromUtf8(linhas[i].rotulo), 20, y + 4, 150);
        linhas[i].edit = ui::Caixa(this, linhas[i].nome, r, 180, y, 110);
        y += 30;
    }
    ui::Rotulo(this, "Label6", QStringLiteral("Usar Leitor de codigo de barra na Serial"), 20, 174, 270);
    ui::Rotulo(this, "Label7", QStringLiteral("(S ou N)"), 20, 190, 270);
    Edit6 = new QLineEdit(this);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setGeometry(300, 176, 60, 24);
    ui::NomeAcessivel(Edit6, QStringLiteral("Usar Leitor de codigo de barra na Serial (S ou N)"));
    ui::CaixaAlta(Edit6);

    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Confirmar"), 20, 222, 110, 44);
    BitBtn3 = ui::Botao(this, "BitBtn3", QStringLiteral("Restaurar\nPadrão"), 140, 222, 110, 44);
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Retornar"), 260, 222, 110, 44);
    ui::Rotulo(this, "Label8", QStringLiteral("Leitores que utilizam o teclado ou a USB, "), 20, 280, 350);
    ui::Rotulo(this, "Label9", QStringLiteral("não usa essa configuração"), 20, 298, 350);

    ui::OrdemEnter({Edit1, Edit2, Edit3, Edit4, Edit5, BitBtn1});
    ui::AoEnter(Edit6, [] {}); // Enter na última caixa não confirma por conta própria
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    // Sem o arquivo, ou com linhas faltando, valem os padrões: confirmar cria o arquivo completo.
    const auto lidas = arquivo::LeLinhas(instalacao::ArquivoPorta());
    // Example: a file with three lines fills Edit1 to Edit3 from it and Edit4 to Edit6 with
    // defaults; an unreadable file gives all six defaults.
    const QList<QLineEdit*> c = caixas();
    for (int i = 0; i < c.size(); ++i)
        c.at(i)->setText(lidas && i < lidas->size() ? lidas->at(i) : Padroes().at(i));
    ui::Foco(Edit1);
}

void TFormPorta::BitBtn3Click()
{
    const QList<QLineEdit*> c = caixas();
    for (int i = 0; i < c.size(); ++i)
        c.at(i)->setText(Padroes().at(i));
    ui::Foco(Edit1);
}

void TFormPorta::BitBtn1Click()
{
    QStringList valores;
    for (QLineEdit* e : caixas())
        valores.append(e->text());
    QStringList linhas = valores;
    // Only the written copy of the last line passes through db::Corta; valores keeps the text
    // exactly as typed.
    linhas.last() = db::Corta(linhas.last(), 1);
    const QString arquivo = instalacao::ArquivoPorta();
    try {
        // The folder is created first so that writing can succeed on a fresh install; a write
        // failure shows the error and leaves the dialog open.
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        arquivo::GravaLinhas(arquivo, linhas);
    } catch (const db::Erro& e) {
        interacao().erro(e.texto());
        return;
    }
    ValoresPortaLeitor = valores;
    accept();
}
