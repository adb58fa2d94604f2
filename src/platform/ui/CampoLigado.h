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

// Campo de data com a máscara dd/mm/aa.
void MascaraData(QLineEdit* edit);

} // namespace ui
