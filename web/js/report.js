// The one-page report, drawn by the core into an SVG page for the browser's print (and so PDF).
const Svg = 'http://www.w3.org/2000/svg';
// Twips of a report page as wide as a portrait A4 page's printable area (about 7.5 inches).
const PageWidth = 10800;

export function drawReport(module, editor, container) {
  const height = module.reportHeight(PageWidth);
  const svg = document.createElementNS(Svg, 'svg');
  svg.setAttribute('viewBox', `0 0 ${PageWidth} ${height}`);
  svg.setAttribute('width', String(PageWidth / 15));
  svg.setAttribute('height', String(height / 15));
  svg.setAttribute('font-family', 'SimSun, "WenQuanYi Micro Hei", "Noto Sans", sans-serif');
  const measure = document.createElement('canvas').getContext('2d');
  const page = {
    width: PageWidth,
    clear() {
      svg.replaceChildren();
    },
    text(x, y, points, text) {
      const element = document.createElementNS(Svg, 'text');
      element.setAttribute('x', String(x));
      element.setAttribute('y', String(y));
      // A point is 20 twips; the text hangs from its top as the desktop's report prints it.
      element.setAttribute('font-size', String(points * 20));
      element.setAttribute('dominant-baseline', 'hanging');
      element.textContent = text;
      svg.append(element);
    },
    textWidth(text, points) {
      measure.font = `${points * 20}px ${svg.getAttribute('font-family')}`;
      return measure.measureText(text).width;
    },
    line(x, y, dx, dy) {
      const element = document.createElementNS(Svg, 'line');
      element.setAttribute('x1', String(x));
      element.setAttribute('y1', String(y));
      element.setAttribute('x2', String(x + dx));
      element.setAttribute('y2', String(y + dy));
      element.setAttribute('stroke', '#000');
      element.setAttribute('stroke-width', '10');
      svg.append(element);
    },
  };
  editor.drawReport(page);
  container.replaceChildren(svg);
}
