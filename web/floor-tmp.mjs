import { processCpuMs, startBrowser, phone } from './harness.mjs';
const browser = await startBrowser();
for (const [mode, scale] of [['clear', 1], ['none', 1], ['clear', 0.5], ['clear', 1], ['clear2d', 1]]) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.setContent(`<canvas id=c style="width:100vw;height:100vh;display:block"></canvas><script>
  const c = document.getElementById('c'); c.width = innerWidth*${scale}; c.height = innerHeight*${scale};
  const gl = '${mode}' === 'clear2d' ? c.getContext('2d') : c.getContext('webgl', {alpha:false, antialias:false});
  window.n = 0;
  function f(){ window.n++; if ('${mode}' === 'clear') { gl.clearColor(Math.random(),0,0,1); gl.clear(gl.COLOR_BUFFER_BIT); }
   if ('${mode}' === 'clear2d') { gl.fillStyle = 'rgb(' + (Math.random()*255|0) + ',0,0)'; gl.fillRect(0,0,c.width,c.height); }
   requestAnimationFrame(f); }
  requestAnimationFrame(f);
  </script>`);
  await new Promise(r => setTimeout(r, 1000));
  const c0 = processCpuMs(browser), n0 = await page.evaluate(() => window.n);
  await new Promise(r => setTimeout(r, 4000));
  const c1 = processCpuMs(browser), n1 = await page.evaluate(() => window.n);
  console.log(mode, scale, 'frames', n1 - n0, 'gpu ms/frame', ((c1.gpu - c0.gpu) / (n1 - n0)).toFixed(1), 'page', ((c1.page - c0.page) / (n1 - n0)).toFixed(1));
  await page.close();
}
await browser.close();
