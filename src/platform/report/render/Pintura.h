#pragma once
// Uma só pintura do Documento para a prévia (imagem), a impressora e o PDF.
#include "report/layout/Documento.h"

#include <QFont>
#include <QImage>
#include <QList>

class QIODevice;
class QPainter;
class QPrinter;

namespace relatorio {

// Família instalada para o nome de fonte do relatório ("Arial" -> "Liberation Sans",
// "Lucida Console" -> "Liberation Mono"); outros nomes ficam como estão.
QString FamiliaInstalada(const QString& nome);
QFont FonteQt(const Fonte& fonte);

// Pinta uma página num pintor cuja origem é o canto do papel; a escala vem da resolução do dispositivo.
void PintaPagina(QPainter& pintor, const Documento& doc, int pagina);
// A página numa imagem com esta resolução (pontos por polegada), fundo branco.
QImage ImagemDaPagina(const Documento& doc, int pagina, double dpi);
// O documento num PDF (o dispositivo já aberto para escrita). Erro db::Erro quando falha.
void GravaPdf(const Documento& doc, QIODevice* destino);
// Manda à impressora, no papel do documento, as páginas e cópias que ela pede (PaginasAImprimir; a impressão em
// arquivo PDF vai pelo gravador comum de arquivos);
// db::Erro quando a impressora não começa ou quando nenhuma página está no intervalo pedido.
void Imprime(const Documento& doc, QPrinter& impressora);
// As páginas (0 = primeira) na ordem em que saem: o intervalo escolhido, a ordem inversa e as cópias,
// agrupadas ou não, quando a impressora não as tira sozinha.
QList<int> PaginasAImprimir(const QPrinter& impressora, int total);

} // namespace relatorio
