/*
 * Lists every kit from the shared kit master table in a grid. The dialog closes on the button, a
 * double click or a typed character, and the table stays on the row that was highlighted.
 */
#include "UnitVerKits.h"

#include "BuscaComum.h"
#include "data/UnitTabela.h"
#include "ui/Edicao.h"
#include "ui/Grade.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QPushButton>
#include <QTableView>

TFormVerKits::TFormVerKits(QWidget* parent) : QDialog(parent), m_kits(TTabela::instancia()->TabkitMaster)
{
    setObjectName(QStringLiteral("FormVerKits"));
    setWindowTitle(QStringLiteral(".: Ver Kits / Composições:."));
    setFixedSize(500, 380);

    // Opens the shared table only when it is not already active.
    Protegido([this] {
        if (!m_kits->ativo())
            m_kits->abre();
    });
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 484, 322);
    ui::NomeAcessivel(DBGrid1, QStringLiteral("Kits"));
    ui::LigaGrade(
        DBGrid1, m_kits,
        {ui::ColunaGrade(QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 90),
         ui::ColunaGrade(QStringLiteral("NOME"), QStringLiteral("Nome"), 260),
         ui::ColunaGrade(QStringLiteral("VALOT"), QStringLiteral("Valor"), 90, {}, Qt::AlignRight | Qt::AlignVCenter)});
    // Returning accepts without moving the table, so the current row stays as the chosen kit.
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Retorna"), 392, 340, 100, 32);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Duplo clique ou qualquer tecla de caractere na grade fecha, no kit da linha.
    AoDuploClique(DBGrid1, [this] { accept(); });
    AoEvento(DBGrid1, TeclaDeCaractere, [this] { accept(); });
    // Focus starts in the grid so that typed keys reach the close handler at once.
    DBGrid1->setFocus();
}
