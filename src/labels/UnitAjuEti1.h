#pragma once
// Ajuste das posições das etiquetas grandes (etiqueta1.INI, oito linhas).
#include "AjusteEtiqueta.h"

class TFormAjuEti1 : public AjusteEtiqueta
{
    Q_OBJECT
public:
    explicit TFormAjuEti1(QWidget* parent = nullptr);
    static const QStringList& Padroes();
};
