#pragma once
// As exportações do Documento que a prévia oferece: PDF, texto (grade de caracteres, salto de página
// entre páginas), RTF, planilha XLSX (uma linha por linha impressa) e HTML.
#include "report/layout/Documento.h"

#include <QString>
#include <QStringList>

namespace relatorio {

// Filtro do diálogo de arquivo e extensão de cada formato.
QString FiltroDe(Formato f);
QString ExtensaoDe(Formato f);
// Formato pela extensão do nome (nada quando a extensão não é de nenhum).
std::optional<Formato> FormatoPeloNome(const QString& arquivo);

// A grade de caracteres de uma página: uma linha de texto por linha impressa, as linhas
// horizontais como traços.
QStringList GradeTexto(const Documento& doc, int pagina);
// O documento todo como texto: páginas separadas por salto de página ('\f').
QString TextoDoDocumento(const Documento& doc);

// Grava o documento no formato; o arquivo só é substituído quando tudo foi escrito.
// db::Erro com o motivo quando não consegue.
void Exporta(const Documento& doc, Formato formato, const QString& arquivo);

} // namespace relatorio
