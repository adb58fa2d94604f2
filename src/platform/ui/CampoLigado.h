#pragma once
// Campos de edição ligados a um campo dos registros: mostram o valor da linha atual; digitar põe a
// linha em edição, e o texto é escrito no campo quando a linha é gravada.
#include "db/Registros.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace ui {

using FormatoCampo = std::function<QString(const QVariant&)>;

void LigaCampo(QLineEdit* edit, db::Registros* registros, const QString& campo, FormatoCampo formato = {});
void LigaCampo(QComboBox* combo, db::Registros* registros, const QString& campo, FormatoCampo formato = {});

// Campo de data com a máscara dd/mm/aa: o ano é obrigatório, dia e mês podem ter um algarismo só.
void MascaraData(QLineEdit* edit);
// O texto de um campo com máscara para ler como data: com a máscara incompleta (sem o ano), vem com as
// posições vazias marcadas, e não se lê como data (sem isso "01/02/" valeria pelo ano corrente).
QString TextoDaMascara(const QLineEdit* edit);

} // namespace ui
