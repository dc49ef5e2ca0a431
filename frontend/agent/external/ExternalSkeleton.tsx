import { Bar, ListRows, Skeleton } from "../../core/ui/Skeleton";

/** The two columns while the keys load: the rail and the detail with its prompt. */
export function ExternalSkeleton() {
  return (
    <Skeleton label="正在加载外置 Agent 密钥" className="xa-columns">
      <div className="panel xa-rail">
        <ListRows rows={3} />
      </div>
      <div className="xa-work">
        <div className="panel xa-detail">
          <Bar width="40%" height={16} />
          <Bar width="100%" height={38} />
        </div>
        <div className="panel xa-prompt">
          <Bar width="30%" height={14} />
          <Bar width="100%" height={220} />
        </div>
      </div>
    </Skeleton>
  );
}
