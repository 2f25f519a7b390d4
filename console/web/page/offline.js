// The served page plays without a network after its first visit: a service
// worker (service-worker.js, which the build makes) keeps its files. A page
// from a file, or the one-file page, needs none. The worker is registered
// after the load, so that it takes nothing from the first screen.

export function keepForOffline() {
  const script = document.querySelector("script[data-worker]");
  if (!script || !("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
  window.addEventListener("load", () => {
    navigator.serviceWorker.register(script.dataset.worker).catch(() => {
      // no offline play: the page plays on as it is
    });
  });
}
